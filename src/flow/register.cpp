#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/flow.
void register_flow(catalogue& /*types*/) {}

}  // namespace kairon::game
