// Adds the behaviour types of src/flow to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::game {

void register_flow(catalogue& types);

}  // namespace kairon::game
