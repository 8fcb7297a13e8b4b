// Adds the behaviour types of src/ads to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::ads {

void register_types(catalogue& types);

}  // namespace kairon::ads
