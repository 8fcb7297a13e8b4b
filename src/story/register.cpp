#include "game/registry.h"

namespace kairon::game {

// The behaviour types of src/story.
void register_story(catalogue& /*types*/) {}

}  // namespace kairon::game
