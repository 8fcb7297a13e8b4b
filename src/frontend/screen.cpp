#include "frontend/screen.h"

#include <cstdlib>
#include <cstring>

namespace kairon::frontend {

video_system::video_system() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Kairon");
    // Touches and the mouse stay apart: no touches made from the mouse; the mouse events SDL
    // makes from touches are told apart by their id and ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_problem = SDL_GetError();
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool headless_driver = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (headless_driver && !(asked && std::strcmp(asked, driver) == 0)) {
        m_problem = "no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    m_ok = true;
}

video_system::~video_system() {
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

screen::screen(const options& o) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow("Kairon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(m_window, k_logical_width / 4, k_logical_height / 4);

    const Uint32 render_flags = SDL_RENDERER_TARGETTEXTURE | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    m_renderer = SDL_CreateRenderer(m_window, -1, render_flags | SDL_RENDERER_ACCELERATED);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, render_flags);
    if (!m_renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name) m_renderer_name = info.name;

    m_picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k_logical_width, k_logical_height);
    if (!m_picture) {
        const std::string why = SDL_GetError();
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
        throw std::runtime_error("cannot make the picture: " + why);
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

screen::~screen() {
    SDL_DestroyTexture(m_picture);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void screen::begin() {
    SDL_SetRenderTarget(m_renderer, m_picture);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

rgb_image screen::capture() {
    rgb_image img;
    img.width = k_logical_width;
    img.height = k_logical_height;
    std::vector<Uint32> argb(static_cast<std::size_t>(k_logical_width) * k_logical_height);
    SDL_SetRenderTarget(m_renderer, m_picture);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), k_logical_width * 4) != 0) return {};
    img.pixels.resize(argb.size() * 3);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        img.pixels[3 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
        img.pixels[3 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        img.pixels[3 * i + 2] = static_cast<std::uint8_t>(argb[i]);
    }
    return img;
}

void screen::present() {
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    const letterbox b = letterbox::fit(static_cast<float>(ow), static_cast<float>(oh));
    const SDL_FRect dst{b.x, b.y, b.w, b.h};
    SDL_RenderCopyF(m_renderer, m_picture, nullptr, &dst);
    SDL_RenderPresent(m_renderer);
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
