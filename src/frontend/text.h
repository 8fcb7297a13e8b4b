// Text in the system font (DejaVu Sans, from fonts-dejavu-core), rendered by SDL_ttf. Each
// string is rendered once per size and colour and kept as a texture; the cache empties itself
// when it grows past its bound. Without the font, text is simply not drawn.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/math.h"

typedef struct _TTF_Font TTF_Font;

namespace kairon::frontend {

enum class text_align { left, centre, right };

class text_renderer {
public:
    explicit text_renderer(SDL_Renderer* r);
    ~text_renderer();
    text_renderer(const text_renderer&) = delete;
    text_renderer& operator=(const text_renderer&) = delete;

    bool ok() const { return !m_font_path.empty(); }
    const std::string& font_path() const { return m_font_path; }

    // Draws one line with its vertical middle at y (logical pixels); returns its width.
    float draw(const std::string& text, float size, SDL_Color c, float x, float y, text_align align = text_align::left,
               bool bold = false);
    // Width and height of one line, in logical pixels.
    vec2 measure(const std::string& text, float size, bool bold = false);

    static constexpr std::size_t k_cache_limit = 512;

private:
    struct rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    TTF_Font* font(int size, bool bold);
    const rendered* get(const std::string& text, int size, SDL_Color c, bool bold);

    SDL_Renderer* m_renderer;
    bool m_ttf = false;
    std::string m_font_path;
    std::string m_bold_path;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<std::tuple<std::string, int, Uint32, bool>, rendered> m_cache;
};

}  // namespace kairon::frontend
