// Adds the behaviour types of src/super to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::super {

void register_types(catalogue& types);

}  // namespace kairon::super
