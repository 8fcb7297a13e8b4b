#include "frontend/screen.h"

#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kairon::frontend {
namespace {

// A display that reports no refresh rate is a virtual X server (Xvfb, VNC): no GPU stands
// behind it, and a software OpenGL there costs several times the CPU of SDL's own software
// renderer, and 75 MB more.
bool virtual_display(SDL_Window* w) {
#ifdef __EMSCRIPTEN__
    // A browser reports no refresh rate either, yet draws through WebGL.
    (void)w;
    return false;
#else
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(w);
    return display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate == 0;
#endif
}

}  // namespace

video_system::video_system() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Kairon");
    // Touches and the mouse stay apart: no touches made from the mouse; the mouse events SDL
    // makes from touches are told apart by their id and ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a display to name and no driver asked for, there is nothing to probe (and the
    // probing would print its own complaints).
#ifdef __EMSCRIPTEN__
    // In the browser the page's canvas is the display; under node there is none.
    if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) {
        m_problem = "no page to draw in";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_problem = std::string("SDL: ") + SDL_GetError();
        return;
    }
    m_ok = true;
    return;
#endif
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland)) {
        m_problem = "DISPLAY and WAYLAND_DISPLAY are not set";
        return;
    }
    // An X display alone: only X11, so a missing Wayland is not probed (and complained about).
    if (!(asked && *asked) && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_problem = std::string("SDL: ") + SDL_GetError();
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headless_driver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headless_driver && !(asked && std::strcmp(asked, driver) == 0)) {
        m_problem = std::string("only SDL's ") + driver + " video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    m_ok = true;
}

video_system::~video_system() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last of SDL: its helpers (D-Bus and the like) go with it.
    SDL_Quit();
}

screen::screen(const options& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Kairon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, k_logical_width / 4, k_logical_height / 4);

    // SDL_RENDER_DRIVER, when set, decides: "software" paints into the window surface.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = asked ? std::strcmp(asked, "software") == 0 : virtual_display(m_window);
    if (software) {
        // The window's shared-memory surface, not an OpenGL texture behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(m_window)) {
            const std::string why = SDL_GetError();
            SDL_DestroyWindow(m_window);
            throw std::runtime_error("cannot draw in the window: " + why);
        }
        m_renderer_name = "software surface";
        return;
    }

    const Uint32 render_flags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer = SDL_CreateRenderer(m_window, -1, render_flags | SDL_RENDERER_ACCELERATED);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, render_flags);
    if (!m_renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_renderer_name = info.name;
    m_picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, k_logical_width, k_logical_height);
    if (!m_picture) {
        const std::string why = SDL_GetError();
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("cannot make the picture: " + why);
    }
    SDL_SetTextureBlendMode(m_picture, SDL_BLENDMODE_NONE);
}

screen::~screen() {
    if (m_own) SDL_FreeSurface(m_own);
    if (m_picture) SDL_DestroyTexture(m_picture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

rgb_image capture(const canvas& picture) {
    rgb_image img;
    img.width = canvas::width;
    img.height = canvas::height;
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height * 3);
    std::size_t i = 0;
    for (int y = 0; y < img.height; ++y) {
        const std::uint32_t* row = picture.row(y);
        for (int x = 0; x < img.width; ++x, i += 3) {
            img.pixels[i] = static_cast<std::uint8_t>(row[x] >> 16);
            img.pixels[i + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            img.pixels[i + 2] = static_cast<std::uint8_t>(row[x]);
        }
    }
    return img;
}

void screen::begin(canvas& picture) {
    picture.detach();
    if (m_renderer) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_picture, nullptr, &pixels, &pitch) == 0) {
            m_locked = true;
            picture.attach(static_cast<std::uint32_t*>(pixels), pitch / 4);
        }
        return;
    }
    // Straight into the window when it is the picture's size and 32-bit RGB.
    SDL_Surface* s = SDL_GetWindowSurface(m_window);
    if (s && s->w == k_logical_width && s->h == k_logical_height && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xff0000u &&
        s->format->Gmask == 0xff00u && s->format->Bmask == 0xffu && !SDL_MUSTLOCK(s))
        picture.attach(static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
}

void screen::present(canvas& picture) {
    if (m_renderer) {
        if (m_locked) {
            SDL_UnlockTexture(m_picture);
            m_locked = false;
        } else {
            SDL_UpdateTexture(m_picture, nullptr, picture.own_pixels(), canvas::width * 4);
        }
        picture.detach();
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
        const letterbox b = letterbox::fit(static_cast<float>(ow), static_cast<float>(oh));
        if (b.w < static_cast<float>(ow) - 0.5f || b.h < static_cast<float>(oh) - 0.5f) {  // bars to paint
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
        }
        const SDL_FRect dst{b.x, b.y, b.w, b.h};
        SDL_RenderCopyF(m_renderer, m_picture, nullptr, &dst);
        SDL_RenderPresent(m_renderer);
        return;
    }
    SDL_Surface* s = SDL_GetWindowSurface(m_window);
    if (!s) return;
    if (!picture.attached()) {
        if (!m_own)
            m_own = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.own_pixels()), canvas::width, canvas::height, 32,
                                                       canvas::width * 4, SDL_PIXELFORMAT_ARGB8888);
        const letterbox b = letterbox::fit(static_cast<float>(s->w), static_cast<float>(s->h));
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        SDL_Rect dst{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h)};
        if (m_own) SDL_BlitScaled(m_own, nullptr, s, &dst);
    }
    picture.detach();
    SDL_UpdateWindowSurface(m_window);
}

void screen::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

vec2 screen::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

letterbox screen::input_box() const {
    const vec2 s = window_size();
    return letterbox::fit(s.x, s.y);
}

}  // namespace kairon::frontend
