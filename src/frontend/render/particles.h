// A small particle system: points in world units that move, fall, shrink and fade over a
// lifetime, drawn as quads (streaked along their motion) through the painter, in the same
// batch as the rest of the world. It has its own random numbers: the game's are never drawn
// from. At most k_capacity live at once; past that the oldest make room.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace kairon::frontend {

class painter;
class follow_camera;

struct particle {
    vec2 position;      // units
    vec2 velocity;      // units per second
    float gravity = 0;  // units per second squared, downward
    float drag = 0;     // per second: how fast the velocity dies away
    float life = 0.5f;  // seconds
    float age = 0;
    float size = 0.1f;   // units, at birth
    float size_end = 0;  // units, at death
    float stretch = 0;   // seconds of motion the quad is drawn long
    SDL_Color colour{255, 255, 255, 255};
};

// How a burst's particles are made: `count` of them from one point.
struct burst_style {
    int count = 10;
    float speed_min = 2, speed_max = 6;  // units per second
    float angle = 0, spread = 360;       // degrees: the mean direction and the fan around it
    float life_min = 0.2f, life_max = 0.4f;
    float size = 0.12f, size_end = 0;
    float gravity = 0, drag = 0, stretch = 0;
    SDL_Color colour{255, 255, 255, 255};
    SDL_Color colour_alt{255, 255, 255, 255};  // each particle takes a mix between the two
};

class particle_system {
public:
    static constexpr std::size_t k_capacity = 4096;

    explicit particle_system(std::uint32_t seed = 0x9e3779b9u) : m_state(seed ? seed : 1) {}

    void emit(const particle& p);
    void burst(vec2 at, const burst_style& style);
    // Ages every particle by dt seconds and moves it; those past their life go.
    void update(float dt);
    void draw(painter& paint, const follow_camera& camera) const;
    void clear() { m_live.clear(); }

    std::size_t live() const { return m_live.size(); }
    const std::vector<particle>& particles() const { return m_live; }

    // 0..1, the next of this system's own random numbers.
    float random();

private:
    std::vector<particle> m_live;
    std::uint32_t m_state;
};

}  // namespace kairon::frontend
