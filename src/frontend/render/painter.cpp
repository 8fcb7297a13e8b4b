#include "frontend/render/painter.h"

#include <algorithm>
#include <cmath>

namespace kairon::frontend {
namespace {
constexpr float k_pi = 3.14159265f;
constexpr int k_circle_points = 28;
constexpr int k_arc_points = 12;  // per half circle of a capsule: 2 * (12 + 1) = 26 points
constexpr float k_far = 1e6f;     // pixels: beyond this a coordinate is as good as infinitely far

float near_enough(float v) {
    return std::isfinite(v) ? std::clamp(v, -k_far, k_far) : 0.0f;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
}

}  // namespace

SDL_Color to_sdl(colour c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

painter::painter(SDL_Renderer* r) : m_renderer(r) {
    SDL_RendererInfo info{};
    m_software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    join(m_resets);
}

void painter::begin_frame(SDL_Color background) {
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
    m_batches = 0;
    m_triangles = 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        m_width = w;
        m_height = h;
    }
    use_pixels();
    SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(m_renderer);
}

void painter::use_texture(SDL_Texture* t) {
    if (t == m_texture) return;
    flush();
    m_texture = t;
}

void painter::flush() {
    if (m_indices.empty()) return;
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    ++m_batches;
    m_triangles += static_cast<int>(m_indices.size() / 3);
    m_vertices.clear();
    m_indices.clear();
}

void painter::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!t || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    flush();
    SDL_RenderCopy(m_renderer, t, &src, &dst);
    ++m_batches;
}

int painter::vertex(vec2 p, SDL_Color c, float u, float v) {
    const vec2 px = to_pixels(p);
    m_vertices.push_back({{near_enough(px.x), near_enough(px.y)}, c, {u, v}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void painter::quad(vec2 a, vec2 b, vec2 c, vec2 d, SDL_Color col) {
    const int i = vertex(a, col);
    vertex(b, col);
    vertex(c, col);
    vertex(d, col);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void painter::rect(float x, float y, float w, float h, SDL_Color c) {
    if (c.a == 0 || !(w > 0) || !(h > 0)) return;
    use_texture(nullptr);
    quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c);
}

void painter::rect_gradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
    if (!(w > 0) || !(h > 0)) return;
    // A stretched strip of the gradient: SDL's software renderer shades a large triangle with
    // colours per vertex many times slower than it stretches a texture.
    const auto key = [](SDL_Color a, SDL_Color b) {
        return (std::uint64_t{a.r} << 56) | (std::uint64_t{a.g} << 48) |
               (std::uint64_t{a.b} << 40) | (std::uint64_t{a.a} << 32) |
               (std::uint64_t{b.r} << 24) | (std::uint64_t{b.g} << 16) | (std::uint64_t{b.b} << 8) |
               b.a;
    }(top, bottom);
    SDL_Texture*& t = m_gradients[key];
    if (!t) {
        if (m_gradients.size() > k_gradient_limit) {
            drop_textures();
            return rect_gradient(x, y, w, h, top, bottom);
        }
        constexpr int rows = 256;
        std::vector<std::uint32_t> px(rows);
        for (int i = 0; i < rows; ++i) {
            const float f = static_cast<float>(i) / (rows - 1);
            auto lerp = [f](Uint8 a, Uint8 b) {
                return static_cast<std::uint32_t>(std::lround(a + (b - a) * f));
            };
            px[static_cast<std::size_t>(i)] = lerp(top.a, bottom.a) << 24 |
                                              lerp(top.r, bottom.r) << 16 |
                                              lerp(top.g, bottom.g) << 8 | lerp(top.b, bottom.b);
        }
        t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1,
                              rows);
        if (!t) return;
        SDL_UpdateTexture(t, nullptr, px.data(), 4);
        SDL_SetTextureBlendMode(
            t, top.a == 255 && bottom.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    image(t, SDL_Rect{0, 0, 1, 256}, SDL_FRect{x, y, w, h});
}

painter::~painter() {
    for (auto& [k, g] : m_gradients)
        if (g) SDL_DestroyTexture(g);
}

void painter::drop_textures() {
    // What is gathered may name one of them: sent first, while it is still alive.
    flush();
    m_texture = nullptr;
    for (auto& [k, g] : m_gradients)
        if (g) SDL_DestroyTexture(g);
    m_gradients.clear();
}

void painter::rect_outline(float x, float y, float w, float h, float t, SDL_Color c) {
    if (c.a == 0 || !(t > 0)) return;
    t = std::min({t, w / 2, h / 2});
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    rect(x, y + t, t, h - 2 * t, c);
    rect(x + w - t, y + t, t, h - 2 * t, c);
}

void painter::polygon(const vec2* p, int n, SDL_Color c) {
    if (c.a == 0 || n < 3) return;
    use_texture(nullptr);
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < n; ++i) vertex(p[i], c);
    for (int i = 1; i + 1 < n; ++i)
        m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
}

void painter::ring(const vec2* outer, const vec2* inner, int n, SDL_Color c) {
    if (c.a == 0 || n < 3) return;
    use_texture(nullptr);
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < n; ++i) {
        vertex(outer[i], c);
        vertex(inner[i], c);
    }
    for (int i = 0; i < n; ++i) {
        const int o = first + 2 * i, in = o + 1;
        const int o2 = first + 2 * ((i + 1) % n), in2 = o2 + 1;
        m_indices.insert(m_indices.end(), {o, o2, in2, o, in2, in});
    }
}

void painter::lines(const vec2* p, int n, bool closed, SDL_Color c, float thickness) {
    if (c.a == 0 || n < 2) return;
    const float half = thickness / 2;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const vec2 a = p[i], b = p[(i + 1) % n];
        const vec2 d = b - a;
        const float len = length(d);
        if (!(len > 0)) continue;
        // Widened by half a line at each end too, so corners meet without a notch.
        const vec2 along = d * (half / len), across{-along.y, along.x};
        use_texture(nullptr);
        quad(a - along + across, b + along + across, b + along - across, a - along - across, c);
    }
}

void painter::image(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4], SDL_Color tint) {
    int tw = 0, th = 0;
    if (!t || tint.a == 0 || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 ||
        th <= 0)
        return;
    use_texture(t);
    const float u0 = static_cast<float>(src.x) / static_cast<float>(tw),
                u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(th),
                v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    const int i = vertex(corners[0], tint, u0, v0);
    vertex(corners[1], tint, u1, v0);
    vertex(corners[2], tint, u1, v1);
    vertex(corners[3], tint, u0, v1);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void painter::image(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& d, bool flip_x,
                    SDL_Color tint) {
    vec2 c[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
    if (flip_x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    image(t, src, c, tint);
}

void painter::triangles(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    use_texture(t);
    const int first = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), v, v + nv);
    for (int i = 0; i < ni; ++i)
        if (idx[i] >= 0 && idx[i] < nv) m_indices.push_back(first + idx[i]);
    m_indices.resize(m_indices.size() - m_indices.size() % 3);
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
            const float reach = (upright ? hh : hw) - r;
            for (int end = 0; end < 2; ++end) {
                const float base =
                    upright ? (end == 0 ? 0 : k_pi) : (end == 0 ? -k_pi / 2 : k_pi / 2);
                const vec2 c = upright ? vec2{0, end == 0 ? reach : -reach}
                                       : vec2{end == 0 ? reach : -reach, 0};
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
