#include "frontend/render/screen.h"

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
    // Pixel art scales by nearest neighbour; each texture that wants smoothing says so.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Without a display to name and no driver asked for, there is nothing to probe (and the
    // probing would print its own complaints).
#ifdef __EMSCRIPTEN__
    // In the browser the page's canvas is the display; under node there is none.
    // (typeof gives a string, so != is exact, and clang-format leaves it whole.)
    if (!EM_ASM_INT({ return typeof document != 'undefined'; })) {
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
    const bool headless_driver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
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
    m_window = SDL_CreateWindow("Kairon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, flags);
    if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, k_logical_width / 4, k_logical_height / 4);

    // SDL_RENDER_DRIVER, when set, decides; a virtual display gets the software renderer.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = asked ? std::strcmp(asked, "software") == 0 : virtual_display(m_window);
    Uint32 render_flags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (software) {
        // The window's shared-memory surface, not an OpenGL texture behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        m_renderer = SDL_CreateRenderer(m_window, -1, render_flags | SDL_RENDERER_SOFTWARE);
    } else {
        m_renderer = SDL_CreateRenderer(m_window, -1, render_flags | SDL_RENDERER_ACCELERATED);
        if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, render_flags);
    }
    if (!m_renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_renderer_name = info.name;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_painter = std::make_unique<painter>(m_renderer);
}

screen::~screen() {
    m_painter.reset();
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void screen::begin(SDL_Color background) {
    m_painter->begin_frame(background);
}

void screen::present() {
    m_painter->end_frame();
    SDL_RenderPresent(m_renderer);
}

rgb_image screen::capture() {
    m_painter->end_frame();
    rgb_image img;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return img;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0)
        return img;
    img.width = w;
    img.height = h;
    img.pixels = std::move(rgb);
    return img;
}

void screen::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool screen::fullscreen() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

vec2 screen::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

vec2 screen::output_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

letterbox screen::input_box() const {
    const vec2 s = window_size();
    return letterbox::fit(s.x, s.y);
}

double screen::refresh_interval() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

bool screen::save_picture(const std::string& path, std::string& why) {
    const rgb_image picture = capture();
    if (picture.pixels.empty()) {
        why = path + ": cannot read the picture: " + SDL_GetError();
        return false;
    }
    return save_image(path, picture, why);
}

}  // namespace kairon::frontend
