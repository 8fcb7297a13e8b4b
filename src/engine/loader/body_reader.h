// An entity's "body": its type (dynamic, kinematic, static) and how it moves.
#pragma once

#include "engine/json_reader.h"
#include "engine/physics.h"

namespace kairon::loader {

body_desc read_body(const node& n);

}  // namespace kairon::loader
