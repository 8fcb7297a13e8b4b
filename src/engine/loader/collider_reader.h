// An entity's "colliders": boxes, circles and edge chains, each sized so that Box2D can hold
// it (nothing thinner than 0.001 units, no two chain points closer than 0.005).
#pragma once

#include <vector>

#include "engine/json_reader.h"
#include "engine/physics.h"

namespace kairon::loader {

std::vector<collider_desc> read_colliders(const node& n);

}  // namespace kairon::loader
