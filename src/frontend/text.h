// Text in the system font (DejaVu Sans, from fonts-dejavu-core), rendered by SDL_ttf and
// blended into the picture. Each string is rendered once per size and colour and kept; the
// cache empties itself when it grows past its bound. Without the font, text is not drawn.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace kairon::frontend {

class canvas;

enum class text_align { left, centre, right };

class text_renderer {
public:
    text_renderer();
    ~text_renderer();
    text_renderer(const text_renderer&) = delete;
    text_renderer& operator=(const text_renderer&) = delete;

    bool ok() const { return !m_font_path.empty(); }
    const std::string& font_path() const { return m_font_path; }

    // Draws one line with its vertical middle at y (logical pixels); returns its width.
    float draw(canvas& c, const std::string& text, float size, SDL_Color colour, float x, float y,
               text_align align = text_align::left, bool bold = false);

    static constexpr std::size_t k_cache_limit = 512;

private:
    TTF_Font* font(int size, bool bold);
    SDL_Surface* get(const std::string& text, int size, SDL_Color c, bool bold);

    bool m_ttf = false;
    std::string m_font_path;
    std::string m_bold_path;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<std::tuple<std::string, int, Uint32, bool>, SDL_Surface*> m_cache;  // ARGB8888
};

}  // namespace kairon::frontend
