/*
 * Rasterises flat shapes into a 32-bit pixel buffer. Rectangles, polygons and rings are reduced to
 * inclusive horizontal runs and handed to span(), which clips them and writes or blends; lines go
 * through plot() one pixel at a time. rows_of() finds the runs for polygons and rings and leaves
 * them in member vectors that the next shape overwrites, so one canvas cannot draw two shapes at
 * the same time. shape_outline() stands apart and only builds points, in units, for a caller to
 * place.
 */
#include "frontend/draw.h"

#include <algorithm>
#include <cmath>

namespace kairon::frontend {
namespace {
constexpr float k_pi = 3.14159265f;
constexpr int k_circle_points = 28;
constexpr int k_arc_points = 12;
// Marks a row no edge has crossed: lo starts at this value and hi at its negative, so lo > hi
// reads as empty. It lies far outside k_far, so a real crossing replaces it.
constexpr int k_none = 1 << 30;
constexpr float k_far = 1e6f;  // pixels: beyond this a coordinate is as good as infinitely far

// Applied before a float becomes an int, because converting a value outside int's range is
// undefined.
float near_enough(float v) { return std::clamp(v, -k_far, k_far); }

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); }

std::uint32_t argb(SDL_Color c) {
    // The alpha byte is always full. The colour's own alpha travels separately, as the weight
    // given to span() or plot().
    return 0xff000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

// src over dst with a weight a of 0..256, two channels at a time.
inline std::uint32_t blend(std::uint32_t dst, std::uint32_t src, unsigned a) {
    const unsigned b = 256 - a;
    // Red and blue have eight empty bits above them to hold the product. The weights add up to
    // 256, so a channel reaches at most 255 * 256 and cannot carry into its neighbour. Weight 128
    // of 255 over 0 gives 127.
    const std::uint32_t rb = (((src & 0xff00ffu) * a + (dst & 0xff00ffu) * b) >> 8) & 0xff00ffu;
    const std::uint32_t g = (((src & 0x00ff00u) * a + (dst & 0x00ff00u) * b) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

}  // namespace

SDL_Color to_sdl(colour c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

void canvas::fill_rows(const std::vector<std::uint32_t>& row_colours) {
    for (int y = 0; y < height && y < static_cast<int>(row_colours.size()); ++y)
        std::fill_n(line(y), width, row_colours[static_cast<std::size_t>(y)]);
}

void canvas::span(int x0, int x1, int y, std::uint32_t c, unsigned alpha) {
    // Both ends are inclusive, and a run whose end lies before its start draws nothing; ring()
    // relies on that.
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width - 1);
    if (x0 > x1 || y < 0 || y >= height) return;
    ++m_spans;
    std::uint32_t* row = line(y);
    if (alpha >= 255) {
        std::fill(row + x0, row + x1 + 1, c);
        return;
    }
    // The blend's fixed point takes 256 as whole: scale so 254 stays just short of opaque.
    const unsigned a = alpha + (alpha >> 7);
    for (int x = x0; x <= x1; ++x) row[x] = blend(row[x], c, a);
}

void canvas::plot(int x, int y, std::uint32_t c, unsigned alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint32_t& p = line(y)[x];
    p = alpha >= 255 ? c : blend(p, c, alpha + (alpha >> 7));
}

void canvas::rect(float x, float y, float w, float h, SDL_Color c) {
    // Written as !(w > 0) so that a NaN size is dropped too, which w <= 0 would let through.
    if (c.a == 0 || !(w > 0) || !(h > 0)) return;
    x = near_enough(x);
    y = near_enough(y);
    w = std::min(w, 2 * k_far);
    h = std::min(h, 2 * k_far);
    // Both edges are rounded, not the width, so neighbours meet exactly: a rectangle from 0.4 to
    // 10.7 fills columns 0 to 10, and one starting at 10.7 begins at column 11.
    const int x0 = static_cast<int>(std::lround(x)), x1 = static_cast<int>(std::lround(x + w)) - 1;
    const int y0 = std::max(0, static_cast<int>(std::lround(y))), y1 = std::min(height, static_cast<int>(std::lround(y + h)));
    const std::uint32_t px = argb(c);
    for (int row = y0; row < y1; ++row) span(x0, x1, row, px, c.a);
}

void canvas::rect_outline(float x, float y, float w, float h, float t, SDL_Color c) {
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    // The sides leave out the corners the top and bottom bars already cover, or a translucent
    // colour would be blended twice there.
    rect(x, y + t, t, h - 2 * t, c);
    rect(x + w - t, y + t, t, h - 2 * t, c);
}

// Walks each edge once, noting for every row it crosses where it crosses it; a row's span
// runs over the pixel centres from its lowest crossing up to, not including, its highest, so
// two shapes that share an edge share no pixel and leave none out.
canvas::extent canvas::rows_of(const vec2* p, int n, std::vector<int>& lo, std::vector<int>& hi) const {
    float top = 1e30f, bottom = -1e30f;
    for (int i = 0; i < n; ++i) {
        // One bad point rejects the whole shape. The default extent ends before it starts, so the
        // callers' row loops never read the stale lo and hi.
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return {};
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    extent e;
    // A row counts when its centre lies from top up to but not including bottom: 2.3 to 5.5 gives
    // rows 2 to 4, with centres 2.5, 3.5 and 4.5.
    e.first = std::max(0, static_cast<int>(std::ceil(near_enough(top) - 0.5f)));
    e.last = std::min(height - 1, static_cast<int>(std::ceil(near_enough(bottom) - 0.5f)) - 1);
    if (e.first > e.last) return {};
    const auto rows = static_cast<std::size_t>(e.last - e.first + 1);
    lo.assign(rows, k_none);
    hi.assign(rows, -k_none);
    for (int i = 0; i < n; ++i) {
        vec2 a = p[i], b = p[(i + 1) % n];
        // A level edge would divide by zero below. The edges that meet its ends supply the
        // crossings.
        if (a.y == b.y) continue;
        // Always working from the smaller y gives a shared edge the same crossings whichever way
        // each shape lists it.
        if (a.y > b.y) std::swap(a, b);
        const float slope = (b.x - a.x) / (b.y - a.y);
        const int r0 = std::max(e.first, static_cast<int>(std::ceil(near_enough(a.y) - 0.5f)));
        const int r1 = std::min(e.last, static_cast<int>(std::ceil(near_enough(b.y) - 0.5f)) - 1);
        for (int r = r0; r <= r1; ++r) {
            const float x = near_enough(a.x + (static_cast<float>(r) + 0.5f - a.y) * slope);
            const auto k = static_cast<std::size_t>(r - e.first);
            // Each crossing is tried as both left and right end: 3.2 and 7.9 give columns 3 to 7,
            // and a neighbour starting at 7.9 begins at 8. Only the outermost two survive, so a
            // concave outline would have its hollows filled.
            lo[k] = std::min(lo[k], static_cast<int>(std::ceil(x - 0.5f)));
            hi[k] = std::max(hi[k], static_cast<int>(std::ceil(x - 0.5f)) - 1);
        }
    }
    return e;
}

void canvas::polygon(const vec2* p, int n, SDL_Color c) {
    if (n < 3 || c.a == 0) return;
    const extent e = rows_of(p, n, m_lo, m_hi);
    const std::uint32_t px = argb(c);
    for (int r = e.first; r <= e.last; ++r) {
        const auto k = static_cast<std::size_t>(r - e.first);
        // A sliver can pass between two pixel centres and leave lo > hi; it has no pixel on that
        // row.
        if (m_lo[k] <= m_hi[k]) span(m_lo[k], m_hi[k], r, px, c.a);
    }
}

void canvas::ring(const vec2* outer, int on, const vec2* inner, int in, SDL_Color c) {
    if (on < 3 || c.a == 0) return;
    const extent e = rows_of(outer, on, m_lo, m_hi);
    // The inner outline has its own vectors because both sets of runs are read together below.
    // With fewer than three inner points there is no hole and the ring is filled solid.
    const extent ie = in >= 3 ? rows_of(inner, in, m_inner_lo, m_inner_hi) : extent{};
    const std::uint32_t px = argb(c);
    for (int r = e.first; r <= e.last; ++r) {
        const auto k = static_cast<std::size_t>(r - e.first);
        if (m_lo[k] > m_hi[k]) continue;
        if (r >= ie.first && r <= ie.last) {
            const auto ik = static_cast<std::size_t>(r - ie.first);
            if (m_inner_lo[ik] <= m_inner_hi[ik]) {
                // With outer columns 10 to 50 and inner 20 to 40, this draws 10 to 19 and the next
                // call 41 to 50. The hole is never touched.
                span(m_lo[k], m_inner_lo[ik] - 1, r, px, c.a);
                span(m_inner_hi[ik] + 1, m_hi[k], r, px, c.a);
                continue;
            }
        }
        span(m_lo[k], m_hi[k], r, px, c.a);
    }
}

void canvas::lines(const vec2* p, int n, bool closed, SDL_Color c) {
    if (n < 2 || c.a == 0) return;
    const std::uint32_t px = argb(c);
    auto line = [&](vec2 a, vec2 b) {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
        a = {near_enough(a.x), near_enough(a.y)};
        b = {near_enough(b.x), near_enough(b.y)};
        const float dx = b.x - a.x, dy = b.y - a.y;
        // Stepping along the longer axis moves at most one pixel at a time. The cap bounds the
        // work for far-off points, at the price of gaps in longer lines. Equal ends give zero
        // steps and one pixel.
        const int steps = std::min(4096, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
        for (int i = 0; i <= steps; ++i) {
            const float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
            plot(static_cast<int>(std::floor(a.x + dx * t)), static_cast<int>(std::floor(a.y + dy * t)), px, c.a);
        }
    };
    for (int i = 0; i + 1 < n; ++i) line(p[i], p[i + 1]);
    // Closing two points would draw the same line again and blend it twice.
    if (closed && n > 2) line(p[n - 1], p[0]);
}

void canvas::blend_image(const std::uint32_t* src, int w, int h, int pitch, int x, int y) {
    // Only the destination range is clipped. Source columns are read as col - x, so an image at x
    // = -5 starts from its column 5.
    const int x0 = std::max(0, x), x1 = std::min(width, x + w);
    for (int row = std::max(0, y); row < std::min(height, y + h); ++row) {
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(row - y) * pitch;
        std::uint32_t* d = line(row);
        for (int col = x0; col < x1; ++col) {
            const std::uint32_t v = s[col - x];
            const unsigned a = v >> 24;
            if (a == 0) continue;
            // The image's colours must not be premultiplied: blend() applies their alpha itself.
            d[col] = a == 255 ? (v | 0xff000000u) : blend(d[col], v, a + (a >> 7));
        }
    }
}

void shape_outline(sprite_shape shape, vec2 size, std::vector<vec2>& out) {
    out.clear();
    const float hw = std::max(0.0f, size.x / 2), hh = std::max(0.0f, size.y / 2);
    switch (shape) {
        case sprite_shape::box:
            out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            return;
        case sprite_shape::diamond:
            out = {{0, -hh}, {hw, 0}, {0, hh}, {-hw, 0}};
            return;
        case sprite_shape::circle:
            for (int i = 0; i < k_circle_points; ++i) {
                const float a = 2 * k_pi * static_cast<float>(i) / k_circle_points;
                out.push_back({hw * std::cos(a), hh * std::sin(a)});
            }
            return;
        case sprite_shape::capsule: {
            // Two half circles on the long axis joined by straight sides.
            const bool upright = hh >= hw;
            const float r = upright ? hw : hh;
            // For a size of 1 by 3, r is 0.5 and the arc centres lie 1 above and below the middle.
            // Equal sides give a reach of 0, a circle.
            const float reach = (upright ? hh : hw) - r;
            for (int end = 0; end < 2; ++end) {
                // Each arc starts where the straight side from the other one arrives, so joining
                // the points in order draws both sides.
                const float base = upright ? (end == 0 ? 0 : k_pi) : (end == 0 ? -k_pi / 2 : k_pi / 2);
                const vec2 c = upright ? vec2{0, end == 0 ? reach : -reach} : vec2{end == 0 ? reach : -reach, 0};
                for (int i = 0; i <= k_arc_points; ++i) {
                    const float a = base + k_pi * static_cast<float>(i) / k_arc_points;
                    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
                }
            }
            return;
        }
    }
}

}  // namespace kairon::frontend
