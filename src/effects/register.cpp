#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/effects.
void register_effects(catalogue& /*types*/) {}

}  // namespace kairon::game
