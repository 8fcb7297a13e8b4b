// Adds the behaviour types of src/story to a catalogue; the game's catalogue (src/game) calls it.
#pragma once

#include "engine/catalogue.h"

namespace kairon::story {

void register_types(catalogue& types);

}  // namespace kairon::story
