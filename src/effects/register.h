// Adds the behaviour types of src/effects to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::effects {

void register_types(catalogue& types);

}  // namespace kairon::effects
