// Adds the behaviour types of src/flow to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::flow {

void register_types(catalogue& types);

}  // namespace kairon::flow
