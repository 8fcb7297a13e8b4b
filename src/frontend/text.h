// Text in the font the project names (DejaVu Sans, shipped in assets/fonts), rendered by
// SDL_ttf from the bytes the asset source read and blended into the picture. Each string is
// rendered once per size and colour and kept; the cache empties itself when it grows past its
// bound. Without the font, text is not drawn.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/asset_source.h"
#include "engine/math.h"
#include "engine/project.h"

typedef struct _TTF_Font TTF_Font;

namespace kairon::frontend {

class canvas;

enum class text_align { left, centre, right };

class text_renderer {
public:
    // Reads the project's "regular" and "bold" faces (bold falls back to regular); `problem`
    // says why there is no text when ok() is false.
    text_renderer(const asset_source* source, const project& p);
    ~text_renderer();
    text_renderer(const text_renderer&) = delete;
    text_renderer& operator=(const text_renderer&) = delete;

    bool ok() const { return !m_regular.empty(); }
    const std::string& problem() const { return m_problem; }

    // Draws one line with its vertical middle at y (logical pixels); returns its width.
    float draw(canvas& c, const std::string& text, float size, SDL_Color colour, float x, float y,
               text_align align = text_align::left, bool bold = false);

    static constexpr std::size_t k_cache_limit = 512;

private:
    TTF_Font* font(int size, bool bold);
    SDL_Surface* get(const std::string& text, int size, SDL_Color c, bool bold);

    bool m_ttf = false;
    std::string m_regular, m_bold;  // the font files' bytes, which SDL_ttf reads while a face is open
    std::string m_problem;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<std::tuple<std::string, int, Uint32, bool>, SDL_Surface*> m_cache;  // ARGB8888
};

}  // namespace kairon::frontend
