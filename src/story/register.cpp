#include "story/register.h"

#include "story/controller.h"
#include "story/enemy_shots.h"
#include "story/magia.h"
#include "story/patrol_enemies.h"
#include "story/solmer_blue.h"
#include "story/teleport_enemies.h"

namespace kairon::story {

// The behaviour types of src/story: the families from their lists, each member by its own name.
void register_types(catalogue& types) {
    types.add<solmer_blue>();
    flow::add_all<patrol_family>(types);
    flow::add_all<teleport_family>(types);
    types.add<Magia>();
    flow::add_all<enemy_shot_family>(types);
    types.add<controller>();
}

}  // namespace kairon::story
