// Text in the font the project names (DejaVu Sans, shipped in assets/fonts), rendered by
// SDL_ttf from the bytes the asset source read, into textures at the output's own pixel size
// (the size asked for times the painter's scale), so it stays sharp however large the window.
// Each string is rendered once per pixel size, white, and tinted as it is drawn; the cache
// empties itself when it grows past its bound. A face that cannot be read or opened is said
// once, in problems(); the other face stands in for it, and with neither the text is drawn in
// block letters (block_letters.h), so it always shows.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/asset_source.h"
#include "engine/math.h"
#include "engine/project.h"
#include "frontend/render/texture_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace kairon::frontend {

class painter;

enum class text_align { left, centre, right };

// One line as draw() placed it: its size and box in the painter's space at the time.
struct drawn_text {
    std::string text;
    float size = 0;
    SDL_FRect box{};
};

class text_renderer : public texture_cache {
public:
    // Reads the project's "regular" and "bold" faces (bold falls back to regular) and opens
    // each once, so a bad file is found here rather than by the first label.
    text_renderer(const asset_source* source, const project& p);
    ~text_renderer() override;
    text_renderer(const text_renderer&) = delete;
    text_renderer& operator=(const text_renderer&) = delete;

    // Whether a font face draws the text (false: the block letters do).
    bool ok() const { return !m_regular.empty(); }
    // One line for each font file that could not be used: which file, why, and what draws its
    // text instead.
    const std::vector<std::string>& problems() const { return m_problems; }

    // Draws one line `size` points tall (in the painter's current space) with its vertical
    // middle at y; returns its width in the same points.
    float draw(painter& p, const std::string& text, float size, SDL_Color colour, float x, float y,
               text_align align = text_align::left, bool bold = false);
    // How wide draw() would make it, without drawing.
    float width(painter& p, const std::string& text, float size, bool bold = false);
    // Every line drawn from now on is added to `into` (none when null), so a frame can be
    // checked for what a player sees: the smallest size, lines that cross.
    void record_into(std::vector<drawn_text>* into) { m_record = into; }
    // Empties the cache (its textures belong to one renderer).
    void clear();
    // The GPU lost them: each string is rendered again from the font when next drawn.
    void drop_textures() override { clear(); }

    static constexpr std::size_t k_cache_limit = 512;

private:
    TTF_Font* font(int size, bool bold);
    struct rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    const rendered* get(painter& p, const std::string& text, int size, bool bold);

    bool m_ttf = false;
    std::string m_regular,
        m_bold;  // the font files' bytes, which SDL_ttf reads while a face is open
    std::vector<std::string> m_problems;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::map<std::tuple<std::string, int, bool>, rendered> m_cache;
    SDL_Renderer* m_cache_owner = nullptr;
    std::vector<drawn_text>* m_record = nullptr;
};

}  // namespace kairon::frontend
