// The picture is painted by the CPU into one buffer of the logical resolution (32-bit ARGB):
// the window's own memory where it can be, else a buffer of the canvas's own that the screen
// scales into the window. A convex shape is cut into one span a row and every pixel is
// written once: for flat-shaded shapes this beats SDL's per-primitive paths by a wide margin on
// a software renderer and costs a GPU renderer one texture upload. Positions are logical
// pixels (origin top-left, y down); opaque colours are written, others blended.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "frontend/letterbox.h"

namespace kairon::frontend {

SDL_Color to_sdl(colour c);
// Blends a colour toward another by t (0..1), alpha kept.
colour mix(colour a, colour b, float t);

class canvas {
public:
    static constexpr int width = k_logical_width;
    static constexpr int height = k_logical_height;

    canvas() : m_own(static_cast<std::size_t>(width) * height, 0xff000000u) { detach(); }

    // Paints into memory that is not the canvas's own (a window surface, a locked texture)
    // until detach(); `pitch` in pixels.
    void attach(std::uint32_t* pixels, int pitch) {
        m_base = pixels;
        m_pitch = pitch;
    }
    void detach() { attach(m_own.data(), width); }
    bool attached() const { return m_base != m_own.data(); }

    const std::uint32_t* row(int y) const { return m_base + static_cast<std::ptrdiff_t>(y) * m_pitch; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }  // ARGB
    // The canvas's own buffer (rows of `width`), where it paints when not attached.
    const std::uint32_t* own_pixels() const { return m_own.data(); }

    // Each row one colour, top to bottom.
    void fill_rows(const std::vector<std::uint32_t>& row_colours);
    void rect(float x, float y, float w, float h, SDL_Color c);
    void rect_outline(float x, float y, float w, float h, float thickness, SDL_Color c);
    // A convex polygon, its points in order (either way round).
    void polygon(const vec2* points, int count, SDL_Color c);
    // The band between two convex outlines, the inner one inside the outer.
    void ring(const vec2* outer, int outer_count, const vec2* inner, int inner_count, SDL_Color c);
    // One-pixel lines through the points.
    void lines(const vec2* points, int count, bool closed, SDL_Color c);
    // An ARGB image with its own alpha (rendered text), its top-left corner at (x, y).
    void blend_image(const std::uint32_t* argb, int w, int h, int pitch_pixels, int x, int y);

    std::uint32_t spans() const { return m_spans; }

private:
    struct extent {
        int first = 0, last = -1;
    };
    extent rows_of(const vec2* p, int n, std::vector<int>& lo, std::vector<int>& hi) const;
    void span(int x0, int x1, int y, std::uint32_t argb, unsigned alpha);
    void plot(int x, int y, std::uint32_t argb, unsigned alpha);

    std::uint32_t* line(int y) { return m_base + static_cast<std::ptrdiff_t>(y) * m_pitch; }

    std::vector<std::uint32_t> m_own;
    std::uint32_t* m_base = nullptr;
    int m_pitch = width;
    std::vector<int> m_lo, m_hi, m_inner_lo, m_inner_hi;
    std::uint32_t m_spans = 0;
};

// The outline of a sprite shape of a size (units), centred on the origin, counter-clockwise
// in y-up space.
void shape_outline(sprite_shape shape, vec2 size, std::vector<vec2>& out);

}  // namespace kairon::frontend
