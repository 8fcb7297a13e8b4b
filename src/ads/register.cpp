#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/ads.
void register_ads(catalogue& /*types*/) {}

}  // namespace kairon::game
