/*
 * Looks up a named style and paints its motes as plain rectangles. For each mote, hashes of its
 * index give a start, a speed and a phase; the drift over time is added in world units, the result
 * is wrapped into the stretch of world under the view, and the camera turns it into pixels. The
 * halo is painted before the mote so that the mote lies on top.
 */
#include "frontend/render/ambient.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "frontend/render/camera.h"
#include "frontend/render/painter.h"

namespace kairon::frontend {
namespace {

// A fixed hash of a mote's index and a salt, 0..1.
float unit_hash(std::uint32_t i, std::uint32_t salt) {
    // The unsigned products wrap by definition, so the result is the same on every platform. The
    // salt keeps a mote's values apart: 1 and 2 place it, 3 sets its speed and 4 its phase.
    std::uint32_t v = i * 374761393u + salt * 668265263u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return static_cast<float>((v ^ (v >> 16)) & 0xffffu) / 65535.0f;
}

// fmod keeps the sign of v, so a negative remainder is lifted by one period: -1 with a period of
// 12 gives 11.
float wrap(float v, float period) {
    const float r = std::fmod(v, period);
    return r < 0 ? r + period : r;
}

// The styles are filled by position, so their values must follow the field order of ambient_style.
// An empty last pair of braces leaves the glow's alpha at 0, which draws no halo.
constexpr std::array<std::pair<std::string_view, ambient_style>, 9> k_styles{{
    {"dust", {26, 0.35f, 0.06f, 0.25f, 0.2f, 0.07f, 0, 0.3f, {240, 226, 190, 150}, {}}},
    {"fireflies",
     {22, 0.05f, 0.08f, 0.6f, 0.15f, 0.08f, 0, 1.0f, {220, 255, 140, 235}, {200, 255, 120, 60}}},
    {"snow",
     {60, -0.25f, -0.9f, 0.4f, 0.25f, 0.08f, 0, 0, {255, 255, 255, 235}, {110, 130, 170, 60}}},
    {"embers",
     {34, 0.2f, 0.9f, 0.35f, 0.5f, 0.07f, 0.05f, 0.7f, {255, 150, 60, 235}, {255, 110, 40, 55}}},
    {"rain", {70, -1.5f, -11.0f, 0, 0.3f, 0.035f, 0.05f, 0, {170, 190, 230, 120}, {}}},
    {"petals", {24, 0.5f, -0.5f, 0.7f, 0.35f, 0.09f, 0, 0.2f, {255, 190, 210, 220}, {}}},
    {"sparks",
     {30, 0.1f, 0.25f, 0.3f, 0.2f, 0.06f, 0, 1.0f, {230, 190, 255, 230}, {190, 120, 255, 50}}},
    {"spores",
     {26, 0.12f, 0.18f, 0.5f, 0.2f, 0.07f, 0, 0.6f, {190, 230, 130, 200}, {170, 220, 100, 45}}},
    {"gold",
     {26, 0.05f, 0.2f, 0.3f, 0.25f, 0.06f, 0, 0.8f, {255, 230, 150, 220}, {255, 210, 100, 50}}},
}};

}  // namespace

const ambient_style* ambient_by_name(std::string_view name) {
    for (const auto& [n, style] : k_styles)
        if (n == name) return &style;
    return nullptr;
}

void draw_ambient(painter& paint, const follow_camera& camera, const ambient_style& style,
                  double seconds) {
    const vec2 view = camera.viewport();
    const float ppu = camera.pixels_per_unit();
    if (style.count <= 0 || ppu <= 0) return;
    // The tile is the view's size in units; its copies cover the view wherever it looks.
    const float tw = view.x / ppu, th = view.y / ppu;
    const vec2 top_left = camera.to_world({0, 0});
    // Folded while still a double, so the float keeps fine steps however long the game has run.
    const float t = static_cast<float>(std::fmod(seconds, 3600.0));
    const float size = std::max(1.0f, style.size * ppu);
    for (int i = 0; i < style.count; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        const float speed = 0.6f + 0.8f * unit_hash(n, 3);
        const float phase = 6.2831853f * unit_hash(n, 4);
        float x = unit_hash(n, 1) * tw + style.vx * speed * t +
                  style.sway * std::sin(phase + 6.2831853f * style.sway_hz * t);
        float y = unit_hash(n, 2) * th + style.vy * speed * t;
        // Into the copy of the tile that holds the view's top-left corner.
        x = top_left.x + wrap(x - top_left.x, tw);
        // World y points up, so the view spans from th below its top-left corner up to it.
        // Wrapping the distance from the corner shifts a mote by whole tiles: with the left edge
        // at 20 and a tile 21.33 wide, x = 5 is drawn at 26.33.
        y = top_left.y - th + wrap(y - (top_left.y - th), th);
        const vec2 p = camera.to_screen({x, y});
        float alpha = 1;
        if (style.twinkle > 0)
            alpha = 1 - style.twinkle * (0.5f + 0.5f * std::sin(phase * 3 + t * (1.5f + speed)));
        if (style.glow.a > 0) {
            SDL_Color g = style.glow;
            g.a = static_cast<Uint8>(static_cast<float>(g.a) * alpha);
            paint.rect(p.x - size, p.y - size, size * 3, size * 3, g);
        }
        SDL_Color c = style.colour;
        c.a = static_cast<Uint8>(static_cast<float>(c.a) * alpha);
        // For rain at speed factor 1 and 60 pixels a unit this is 0.05 * 11 * 60 = 33 pixels,
        // added above the mote.
        const float len = style.stretch * std::abs(style.vy * speed) * ppu;
        paint.rect(p.x, p.y - len, size, size + len, c);
    }
}

}  // namespace kairon::frontend
