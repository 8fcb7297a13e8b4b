/*
 * Keeps a list of short-lived particles: burst() rolls their random values and hands each to
 * emit(), update() moves and ages them, and draw() turns the survivors into quads. The list stays
 * in order of emission, since additions go to the back and removal keeps the order, so its front
 * is the oldest.
 */
#include "frontend/render/particles.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/camera.h"
#include "frontend/render/painter.h"

namespace kairon::frontend {
namespace {
constexpr float k_pi = 3.14159265f;

Uint8 lerp8(Uint8 a, Uint8 b, float t) {
    return static_cast<Uint8>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}
}  // namespace

float particle_system::random() {
    // xorshift32: cheap, and apart from the game's own generator.
    m_state ^= m_state << 13;
    // The state must never be zero, as these shifts would keep it there; the constructor replaces
    // a zero seed.
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return static_cast<float>(m_state >> 8) / static_cast<float>(1u << 24);
}

void particle_system::emit(const particle& p) {
    // Written so that a NaN life is refused too; draw() divides by life.
    if (!(p.life > 0)) return;
    if (m_live.size() >= k_capacity) m_live.erase(m_live.begin());  // the oldest make room
    m_live.push_back(p);
}

void particle_system::burst(vec2 at, const burst_style& s) {
    for (int i = 0; i < s.count; ++i) {
        // With angle 90 and spread 60 the directions run from 60 to 120 degrees, counter-clockwise
        // from +x in y-up space.
        const float a = (s.angle + (random() - 0.5f) * s.spread) * k_pi / 180;
        const float speed = s.speed_min + (s.speed_max - s.speed_min) * random();
        particle p;
        p.position = at;
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.gravity = s.gravity;
        p.drag = s.drag;
        p.life = s.life_min + (s.life_max - s.life_min) * random();
        p.size = s.size;
        p.size_end = s.size_end;
        p.stretch = s.stretch;
        // One t serves all four channels, so a colour lies on the straight mix between the two.
        const float t = random();
        p.colour = {lerp8(s.colour.r, s.colour_alt.r, t), lerp8(s.colour.g, s.colour_alt.g, t),
                    lerp8(s.colour.b, s.colour_alt.b, t), lerp8(s.colour.a, s.colour_alt.a, t)};
        emit(p);
    }
}

void particle_system::update(float dt) {
    if (!(dt > 0)) return;
    for (particle& p : m_live) {
        p.age += dt;
        p.velocity.y -= p.gravity * dt;
        // Exponential decay never reverses the velocity, however long the step: drag 2 over 0.5 s
        // leaves about 37% of it.
        if (p.drag > 0) p.velocity = p.velocity * std::exp(-p.drag * dt);
        p.position = p.position + p.velocity * dt;
    }
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(),
                                [](const particle& p) { return p.age >= p.life; }),
                 m_live.end());
}

void particle_system::draw(painter& paint, const follow_camera& camera) const {
    const float ppu = camera.pixels_per_unit();
    const float W = camera.viewport().x, H = camera.viewport().y;
    for (const particle& p : m_live) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // At least 1.5 pixels across, so a shrinking particle fades out rather than slipping
        // between pixels.
        const float half = std::max(0.75f, (p.size + (p.size_end - p.size) * t) * ppu / 2);
        const vec2 c = camera.to_screen(p.position);
        if (c.x < -half - 64 || c.x > W + half + 64 || c.y < -half - 64 || c.y > H + half + 64)
            continue;
        SDL_Color col = p.colour;
        col.a = static_cast<Uint8>(std::lround(col.a * (1 - t)));
        // Along the motion (y down on screen), streaked by `stretch` seconds of it.
        vec2 along{p.velocity.x, -p.velocity.y};
        const float speed = length(along);
        vec2 dir = speed > 1e-4f ? along * (1 / speed) : vec2{1, 0};
        // Half the streak goes on each end: speed 10, stretch 0.05 and 100 pixels per unit add 25
        // pixels to each.
        const float reach = half + speed * p.stretch * ppu / 2;
        const vec2 across{-dir.y * half, dir.x * half};
        const vec2 fwd = dir * reach;
        const vec2 quad[4] = {c - fwd - across, c + fwd - across, c + fwd + across,
                              c - fwd + across};
        paint.polygon(quad, 4, col);
    }
}

}  // namespace kairon::frontend
