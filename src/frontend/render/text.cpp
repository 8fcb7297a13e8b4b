/*
 * Turns strings into textures and draws them through a painter. The constructor reads the font
 * files into memory and records what went wrong as messages; with no usable font, text falls back
 * to block letters. Both width and draw scale the requested size to output pixels and ask get for
 * a texture, which is cached by text, pixel size and weight. Faces are opened on demand by font,
 * from the bytes the constructor kept.
 */
#include "frontend/render/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/json_reader.h"
#include "frontend/render/block_letters.h"
#include "frontend/render/painter.h"

#ifdef KAIRON_HAS_TTF
#include <SDL_ttf.h>
#endif

namespace kairon::frontend {

#ifdef KAIRON_HAS_TTF
namespace {

// Why SDL_ttf cannot open these bytes as a face, or nothing.
std::string face_fault(const std::string& bytes) {
    if (bytes.empty()) return "the file is empty";
    // The 1 hands the stream to SDL_ttf, which closes it even when the open fails.
    TTF_Font* f =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 16);
    if (!f) return TTF_GetError();
    TTF_CloseFont(f);
    return {};
}

}  // namespace
#endif

text_renderer::text_renderer(const asset_source* source, const project& p) {
    const auto regular = p.fonts.find("regular");
    if (!source || regular == p.fonts.end()) {
        m_problems.push_back(p.file + " names no font; text is drawn in block letters");
        return;
    }
#ifdef KAIRON_HAS_TTF
    if (TTF_Init() != 0) {
        m_problems.push_back(std::string("SDL_ttf: ") + TTF_GetError() +
                             "; text is drawn in block letters");
        return;
    }
    // Set only once TTF_Init has succeeded, so the destructor's TTF_Quit is paired with it.
    m_ttf = true;
    const auto bold = p.fonts.find("bold");
    const std::string& bold_name = bold == p.fonts.end() ? regular->second : bold->second;
    // Each file once: the bytes, or why they cannot be used.
    const auto load = [&](const std::string& name, std::string& into) {
        std::string why;
        try {
            into = source->read(name);
            if (std::string fault = face_fault(into); !fault.empty())
                why = load_error(source->where(name), "", "cannot open the font (" + fault + ")")
                          .what();
        } catch (const std::exception& e) {
            why = e.what();
        }
        // Empty bytes mark a face as unusable; the messages and fallbacks below test for that.
        if (!why.empty()) into.clear();
        return why;
    };
    const std::string regular_fault = load(regular->second, m_regular);
    std::string bold_fault;
    if (bold_name == regular->second)
        m_bold = m_regular;
    else
        bold_fault = load(bold_name, m_bold);
    // Both messages are built before the fallbacks fill the gaps, while an empty string still
    // tells which face failed.
    if (!regular_fault.empty())
        m_problems.push_back(regular_fault + "; its text is drawn in " +
                             (m_bold.empty() ? "block letters" : bold_name));
    if (!bold_fault.empty())
        m_problems.push_back(bold_fault + "; its text is drawn in " +
                             (m_regular.empty() ? "block letters" : regular->second));
    // After these two lines either both faces have bytes or neither does, so font need test only
    // m_regular.
    if (m_regular.empty()) m_regular = m_bold;
    if (m_bold.empty()) m_bold = m_regular;
#else
    m_problems.push_back("this build has no SDL_ttf; text is drawn in block letters");
#endif
}

text_renderer::~text_renderer() {
    clear();
#ifdef KAIRON_HAS_TTF
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
    if (m_ttf) TTF_Quit();
#endif
}

// An open face goes on reading from m_regular or m_bold, so those strings must stay unchanged
// while it is open. A failed open is stored as null and not tried again.
TTF_Font* text_renderer::font(int size, bool bold) {
#ifdef KAIRON_HAS_TTF
    if (m_regular.empty()) return nullptr;
    auto key = std::make_pair(size, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const std::string& bytes = bold ? m_bold : m_regular;
    TTF_Font* f =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
    m_fonts[key] = f;
    return f;
#else
    (void)size;
    (void)bold;
    return nullptr;
#endif
}

void text_renderer::clear() {
    for (auto& [key, r] : m_cache) SDL_DestroyTexture(r.texture);
    m_cache.clear();
}

// The result points into the cache and holds only until the next clear, which a later get may
// trigger.
const text_renderer::rendered* text_renderer::get(painter& p, const std::string& text, int size,
                                                  bool bold) {
    if (text.empty()) return nullptr;
    SDL_Renderer* r = p.renderer();
    join(p.resets());
    // A texture belongs to the renderer that made it, so a change of renderer empties the cache
    // before the lookup.
    if (r != m_cache_owner) {
        clear();
        m_cache_owner = r;
    }
    auto key = std::make_tuple(text, size, bold);
    if (auto it = m_cache.find(key); it != m_cache.end()) return &it->second;
    SDL_Surface* s = nullptr;
#ifdef KAIRON_HAS_TTF
    // Glyphs are rendered white and take their colour from the tint at draw time, so one texture
    // serves every colour and the key has none.
    if (TTF_Font* f = font(size, bold))
        s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    else
#endif
        s = render_block_letters(text, size);
    if (!s) return nullptr;
    // A full cache is emptied whole, before the new entry goes in, so the entry returned survives.
    if (m_cache.size() >= k_cache_limit) clear();
    rendered out;
    out.texture = texture_from(r, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    // Failures are not cached; the next call renders again.
    if (!out.texture) return nullptr;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    return &m_cache.emplace(key, out).first->second;
}

float text_renderer::width(painter& p, const std::string& text, float size, bool bold) {
    const float scale = p.scale() > 0 ? p.scale() : 1;
    // Size 14 at scale 1.5 renders at 21 pixels, and a texture 90 pixels wide then measures 60.
    // Below 4 pixels the clamp makes text wider than its size asks.
    const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 4, 512);
    const rendered* t = get(p, text, px, bold);
    return t ? static_cast<float>(t->w) / scale : 0;
}

// The alignment decides whether x is the left edge, the centre or the right edge; y is the
// vertical middle.
float text_renderer::draw(painter& p, const std::string& text, float size, SDL_Color c, float x,
                          float y, text_align align, bool bold) {
    const float scale = p.scale() > 0 ? p.scale() : 1;
    const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 4, 512);
    const rendered* t = get(p, text, px, bold);
    if (!t) return 0;
    // Whole output pixels, so the glyphs land on the pixel grid they were rendered for.
    const float w = static_cast<float>(t->w) / scale, h = static_cast<float>(t->h) / scale;
    float left = x;
    if (align == text_align::centre) left = x - w / 2;
    if (align == text_align::right) left = x - w;
    const vec2 at = p.to_pixels({left, y - h / 2});
    const vec2 snapped{std::round(at.x), std::round(at.y)};
    // Turns the rounded pixel back into the painter's units: pixel 21 with offset 10 and scale 2
    // gives 5.5.
    const SDL_FRect dst{(snapped.x - p.offset().x) / scale, (snapped.y - p.offset().y) / scale, w,
                        h};
    p.image(t->texture, SDL_Rect{0, 0, t->w, t->h}, dst, false, c);
    if (m_record) m_record->push_back({text, size, dst});
    return w;
}

}  // namespace kairon::frontend
