// How an entity looks: a frame of a sprite sheet (animated by the animator's state, see
// sprite_sheet.h), or procedural shapes authored per entity and per animation state (debug
// scenes, and the fallback where there is no art). The engine only holds this; the front-end
// draws.
#pragma once

#include <map>
#include <string>

#include "engine/math.h"

namespace kairon {

struct sprite_sheet;

enum class sprite_shape { box, circle, capsule, diamond };

struct sprite_look {
    sprite_shape shape = sprite_shape::box;
    vec2 size{1, 1};  // units
    vec2 offset;      // units, in the entity's own frame
    colour fill;
    colour outline{0, 0, 0, 1};
};

struct sprite_desc {
    sprite_look look;  // for a sheet: size is the box a frame is drawn into, offset its centre
    int z = 0;         // drawing order, low first
    std::map<std::string, sprite_look> states;  // by animation state (shape sprites)
    const sprite_sheet* sheet = nullptr;  // held by the asset library; null for a shape sprite
    float tile = 0;  // units per square tile, covering the box with a terrain sheet; 0: one frame
    // A tiled box goes on this many units below its bottom, in its side and fill tiles, darker
    // the deeper: the earth under a ledge. Drawn only: the collider is the box.
    float depth = 0;

    const sprite_look& look_for(const std::string& state) const {
        auto it = states.find(state);
        return it == states.end() ? look : it->second;
    }
};

}  // namespace kairon
