// The small values every file holds: places, turns, sizes and offsets, colours, gradients.
// Each reader refuses what the engine could not use, naming the value's own place.
#pragma once

#include "engine/json_reader.h"
#include "engine/math.h"
#include "engine/ui.h"

namespace kairon::loader {

// Box2D works in metres and squares lengths (a box 1e20 wide overflows its hull code and
// aborts it), so authored places and sizes stay within a million.
constexpr float k_max_extent = 1e6f;

float extent(const node& n);
vec3 read_vec3(const node& n);      // [x, y] or [x, y, z]
vec2 read_vec2(const node& n);      // [x, y]
colour read_colour(const node& n);  // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]
gradient read_gradient(const node& n);

}  // namespace kairon::loader
