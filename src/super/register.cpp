#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/super.
void register_super(catalogue& /*types*/) {}

}  // namespace kairon::game
