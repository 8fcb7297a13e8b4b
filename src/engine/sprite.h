// How an entity looks: procedural shapes, authored per entity and per animation state, so a
// strike, a hit or a charge reads at a glance. The engine only holds this; the front-end draws.
#pragma once

#include <map>
#include <string>

#include "engine/math.h"

namespace kairon {

enum class sprite_shape { box, circle, capsule, diamond };

struct sprite_look {
    sprite_shape shape = sprite_shape::box;
    vec2 size{1, 1};  // units
    vec2 offset;      // units, in the entity's own frame
    colour fill;
    colour outline{0, 0, 0, 1};
};

struct sprite_desc {
    sprite_look look;
    int z = 0;  // drawing order, low first
    std::map<std::string, sprite_look> states;  // by animation state

    const sprite_look& look_for(const std::string& state) const {
        auto it = states.find(state);
        return it == states.end() ? look : it->second;
    }
};

}  // namespace kairon
