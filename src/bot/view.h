// What the autoplay bot sees of a scene between two frames: the things a player could make
// out on the screen (names, tags, places, facing, motion, outlines, health bars, shots in
// flight, the screen size) and nothing of the behaviours behind them. A view is rebuilt from
// the world before every frame and holds plain pointers that are good until that frame runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.h"

namespace kairon::bot {

// An axis-aligned outline in world units.
struct box {
    float left = 0, bottom = 0, right = 0, top = 0;

    float width() const { return right - left; }
    float height() const { return top - bottom; }
    float centre_x() const { return (left + right) / 2; }
    float centre_y() const { return (bottom + top) / 2; }
    bool overlaps(const box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
    bool empty() const { return !(right > left && top > bottom); }
};

// One visible thing.
struct sighting {
    const entity* who = nullptr;  // good until the next frame runs
    entity_id id;                 // good for ever: absent once the entity has gone
    vec2 at;                      // position, world units
    vec2 velocity;  // units per second: the body's, or for a foe moved by hand, from sight to sight
    bool faces_left = false;
    box outline;  // its solid and trigger shapes together; empty when it has none
};

// A health bar on the screen.
struct health_bar_view {
    const entity* who = nullptr;
    float value = 0;
    float maximum = 0;
    float normalised = 0;
    bool left_side = false;  // anchored on the left of the screen
    std::string label;       // the text shown with it, as written
};

enum class campaign { unknown, super, story };

struct seen_scene {
    std::string_view scene;
    double time = 0;
    int screen_w = 0, screen_h = 0;
    float gravity = 0;  // units per second squared, downward: how things are seen to fall

    bool has_fighter = false;
    sighting fighter;               // the entity tagged "Player"
    std::vector<sighting> foes;     // tagged "enemy", "Ostrel", "Ostren" or "Nesmir"
    std::vector<sighting> shots;    // spawned things in flight, neither fighter nor foe
    std::vector<sighting> strikes;  // a foe's melee hit box, visible while it strikes
    std::vector<box> ground;        // still outlines on the layer "Platform": what is stood on
    std::vector<box> solids;        // every still outline, walls as well as ground
    std::vector<box> pits;          // "fallDetector" regions
    std::vector<health_bar_view> bars;

    const health_bar_view* fighter_bar = nullptr;
    const health_bar_view* foe_bar = nullptr;  // the bar of the first foe, when one is shown

    // Story foes carry tags of their own; a boss duel shows a lone "enemy" with a bar.
    campaign kind() const;

    // The foes of the last sight, to tell the motion of those that game code moves by hand.
    std::vector<std::pair<entity_id, vec2>> last_foes;
    double last_time = -1;
};

// Reads the view out of the world, reusing the vectors of `out`.
void look(const world& w, seen_scene& out);

// The world outline of an entity's colliders (each box, circle or chain taken whole).
box outline_of(const entity& e);

// Case-insensitive equality of two names ("KAIRON" labels the bar of "Kairon").
bool same_name(std::string_view a, std::string_view b);

// The soonest a shot in flight reaches the fighter, in seconds, counting only shots that close
// in on it at more than 0.5 units per second and fly level with it (`above` widens the band
// over the fighter's head). False when none does.
bool shot_closing_in(const seen_scene& v, float above, float& seconds);

}  // namespace kairon::bot
