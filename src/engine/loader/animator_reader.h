// An entity's "animator": its states (length, loop, next) and their events. Whether an
// event's method exists is checked once the entity's behaviours are read too.
#pragma once

#include "engine/animator.h"
#include "engine/json_reader.h"
#include "engine/scene_desc.h"

namespace kairon::loader {

animator_desc read_animator(const node& n);

// Every event of `d`'s animator (read from `n`) names a callable method of one of d's
// behaviours.
void check_animator_events(const node& n, const entity_desc& d);

}  // namespace kairon::loader
