/*
 * Renders strings to cached surfaces and blends them into a canvas. The constructor reads the font
 * bytes and starts SDL_ttf; draw() asks get() for a surface, and get() goes to font() only for a
 * string it has not cached. An empty m_regular means no text: font() then returns null and draw()
 * returns 0.
 */
#include "frontend/text.h"

#include "frontend/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#ifdef KAIRON_HAS_TTF
#include <SDL_ttf.h>
#endif

namespace kairon::frontend {

text_renderer::text_renderer(const asset_source* source, const project& p) {
#ifdef KAIRON_HAS_TTF
    const auto regular = p.fonts.find("regular");
    if (!source || regular == p.fonts.end()) {
        m_problem = p.file + " names no font";
        return;
    }
    try {
        m_regular = source->read(regular->second);
        const auto bold = p.fonts.find("bold");
        m_bold = bold == p.fonts.end() ? m_regular : source->read(bold->second);
    } catch (const std::exception& e) {
        // The regular face may already be read when the bold one throws; clearing it makes ok()
        // false.
        m_regular.clear();
        m_problem = e.what();
        return;
    }
    if (TTF_Init() != 0) {
        m_regular.clear();
        m_problem = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    m_ttf = true;
#else
    (void)source;
    (void)p;
    m_problem = "this build has no SDL_ttf";
#endif
}

// Faces are closed before TTF_Quit(), and while the byte strings they read from still exist.
text_renderer::~text_renderer() {
    for (auto& [key, s] : m_cache) SDL_FreeSurface(s);
#ifdef KAIRON_HAS_TTF
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
    if (m_ttf) TTF_Quit();
#endif
}

TTF_Font* text_renderer::font(int size, bool bold) {
#ifdef KAIRON_HAS_TTF
    if (m_regular.empty()) return nullptr;
    auto key = std::make_pair(size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const std::string& bytes = bold ? m_bold : m_regular;
    // SDL reads these bytes in place, so the strings must not change while a face is open. The 1
    // hands the stream to SDL_ttf to close.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
    // A null is kept as well, so a size that failed to open is not tried again.
    m_fonts[key] = f;
    return f;
#else
    (void)size;
    (void)bold;
    return nullptr;
#endif
}

SDL_Surface* text_renderer::get(const std::string& text, int size, SDL_Color c, bool bold) {
#ifdef KAIRON_HAS_TTF
    if (text.empty()) return nullptr;
    // Widened before shifting, since a red of 128 or more would overflow a signed int. White with
    // alpha 235 packs to 0xFFFFFFEB.
    const Uint32 rgba = (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a;
    auto key = std::make_tuple(text, size, rgba, bold);
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    TTF_Font* f = font(size, bold);
    if (!f) return nullptr;
    // Emptying the cache frees surfaces handed out earlier, so a caller must finish with one
    // before calling get() again.
    if (m_cache.size() >= k_cache_limit) {
        for (auto& [k, s] : m_cache) SDL_FreeSurface(s);
        m_cache.clear();
    }
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.c_str(), c);
    if (!rendered) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return nullptr;
    m_cache.emplace(key, s);
    return s;
#else
    (void)text;
    (void)size;
    (void)c;
    (void)bold;
    return nullptr;
#endif
}

float text_renderer::draw(canvas& target, const std::string& text, float size, SDL_Color c, float x, float y, text_align align,
                          bool bold) {
    const int px = std::clamp(static_cast<int>(std::lround(size)), 4, 256);
    SDL_Surface* s = get(text, px, c, bold);
    if (!s) return 0;
    float left = x;
    if (align == text_align::centre) left = x - static_cast<float>(s->w) / 2;
    if (align == text_align::right) left = x - static_cast<float>(s->w);
    SDL_LockSurface(s);
    // The pitch is in bytes and the pixels are four bytes each. With y 100 and a surface 20 high,
    // the top row lands on 90.
    target.blend_image(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, static_cast<int>(std::lround(left)),
                       static_cast<int>(std::lround(y - static_cast<float>(s->h) / 2)));
    SDL_UnlockSurface(s);
    return static_cast<float>(s->w);
}

}  // namespace kairon::frontend
