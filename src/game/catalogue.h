// Every behaviour type of the game, registered for the scene loader.
#pragma once

#include "engine/catalogue.h"

namespace kairon::game {

// Registers all behaviour types of the game into `types`.
void register_all(catalogue& types);

// The catalogue of the whole game, built once.
const catalogue& game_catalogue();

}  // namespace kairon::game
