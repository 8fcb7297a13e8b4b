#include "frontend/draw.h"

#include <algorithm>
#include <cmath>

namespace kairon::frontend {
namespace {
constexpr float k_pi = 3.14159265f;
constexpr int k_circle_points = 28;
constexpr int k_arc_points = 12;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255)); }
}  // namespace

SDL_Color to_sdl(colour c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

int geometry_batch::vertex(vec2 p, SDL_Color c) {
    m_vertices.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void geometry_batch::polygon(const vec2* points, int count, SDL_Color c) {
    if (count < 3 || c.a == 0) return;
    const int first = vertex(points[0], c);
    for (int i = 1; i < count; ++i) vertex(points[i], c);
    for (int i = 1; i + 1 < count; ++i) m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
}

void geometry_batch::ring(const vec2* outer, const vec2* inner, int count, SDL_Color c) {
    if (count < 2 || c.a == 0) return;
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < count; ++i) {
        vertex(outer[i], c);
        vertex(inner[i], c);
    }
    for (int i = 0; i < count; ++i) {
        const int a = first + 2 * i, b = first + 2 * ((i + 1) % count);
        m_indices.insert(m_indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

void geometry_batch::quad(vec2 a, vec2 b, vec2 c, vec2 d, SDL_Color colour) {
    if (colour.a == 0) return;
    const int i = vertex(a, colour);
    vertex(b, colour);
    vertex(c, colour);
    vertex(d, colour);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void geometry_batch::rect(float x, float y, float w, float h, SDL_Color c) {
    quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c);
}

void geometry_batch::gradient_rect(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
    const int i = vertex({x, y}, top);
    vertex({x + w, y}, top);
    vertex({x + w, y + h}, bottom);
    vertex({x, y + h}, bottom);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void geometry_batch::rect_outline(float x, float y, float w, float h, float width, SDL_Color c) {
    rect(x, y, w, width, c);
    rect(x, y + h - width, w, width, c);
    rect(x, y + width, width, h - 2 * width, c);
    rect(x + w - width, y + width, width, h - 2 * width, c);
}

void geometry_batch::line(vec2 a, vec2 b, float width, SDL_Color c) {
    const vec2 d = b - a;
    const float len = length(d);
    if (len <= 0) return;
    const vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    quad(a + n, b + n, b - n, a - n, c);
}

void geometry_batch::lines(const vec2* points, int count, bool closed, float width, SDL_Color c) {
    for (int i = 0; i + 1 < count; ++i) line(points[i], points[i + 1], width, c);
    if (closed && count > 2) line(points[count - 1], points[0], width, c);
}

void geometry_batch::flush(SDL_Renderer* r) {
    if (!m_indices.empty())
        SDL_RenderGeometry(r, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                           static_cast<int>(m_indices.size()));
    m_vertices.clear();
    m_indices.clear();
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
