// Adds the behaviour types of src/super to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::game {

void register_super(catalogue& types);

}  // namespace kairon::game
