#include "frontend/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef KAIRON_HAS_TTF
#include <SDL_ttf.h>
#endif

namespace kairon::frontend {
namespace {

bool readable(const char* path) {
    if (std::FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

std::string first_readable(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (readable(p)) return p;
    return {};
}

}  // namespace

text_renderer::text_renderer(SDL_Renderer* r) : m_renderer(r) {
#ifdef KAIRON_HAS_TTF
    if (TTF_Init() != 0) return;
    m_ttf = true;
    m_font_path = first_readable({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                  "/usr/local/share/fonts/DejaVuSans.ttf"});
    m_bold_path = first_readable({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/local/share/fonts/DejaVuSans-Bold.ttf"});
    if (m_bold_path.empty()) m_bold_path = m_font_path;
#endif
}

text_renderer::~text_renderer() {
    for (auto& [key, r] : m_cache) SDL_DestroyTexture(r.texture);
#ifdef KAIRON_HAS_TTF
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
    if (m_ttf) TTF_Quit();
#endif
}

TTF_Font* text_renderer::font(int size, bool bold) {
#ifdef KAIRON_HAS_TTF
    if (m_font_path.empty()) return nullptr;
    auto key = std::make_pair(size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? m_bold_path : m_font_path).c_str(), size);
    m_fonts[key] = f;
    return f;
#else
    (void)size;
    (void)bold;
    return nullptr;
#endif
}

const text_renderer::rendered* text_renderer::get(const std::string& text, int size, SDL_Color c, bool bold) {
#ifdef KAIRON_HAS_TTF
    if (text.empty()) return nullptr;
    const Uint32 rgba = (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a;
    auto key = std::make_tuple(text, size, rgba, bold);
    if (auto it = m_cache.find(key); it != m_cache.end()) return &it->second;
    TTF_Font* f = font(size, bold);
    if (!f) return nullptr;
    if (m_cache.size() >= k_cache_limit) {
        for (auto& [k, r] : m_cache) SDL_DestroyTexture(r.texture);
        m_cache.clear();
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
    if (!s) return nullptr;
    rendered r;
    r.texture = SDL_CreateTextureFromSurface(m_renderer, s);
    r.w = s->w;
    r.h = s->h;
    SDL_FreeSurface(s);
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    return &m_cache.emplace(key, r).first->second;
#else
    (void)text;
    (void)size;
    (void)c;
    (void)bold;
    return nullptr;
#endif
}

float text_renderer::draw(const std::string& text, float size, SDL_Color c, float x, float y, text_align align, bool bold) {
    const int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
    const rendered* r = get(text, px, c, bold);
    if (!r) return 0;
    float left = x;
    if (align == text_align::centre) left = x - r->w / 2.0f;
    if (align == text_align::right) left = x - static_cast<float>(r->w);
    const SDL_FRect dst{std::round(left), std::round(y - r->h / 2.0f), static_cast<float>(r->w), static_cast<float>(r->h)};
    SDL_RenderCopyF(m_renderer, r->texture, nullptr, &dst);
    return static_cast<float>(r->w);
}

vec2 text_renderer::measure(const std::string& text, float size, bool bold) {
#ifdef KAIRON_HAS_TTF
    const int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
    TTF_Font* f = font(px, bold);
    int w = 0, h = 0;
    if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
#else
    (void)text;
    (void)size;
    (void)bold;
    return {};
#endif
}

}  // namespace kairon::frontend
