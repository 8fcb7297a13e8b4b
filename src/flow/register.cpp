#include "flow/game_manager.h"
#include "flow/health_bar.h"
#include "game/registry.h"

namespace kairon::game {

void register_flow(catalogue& types) {
    types.add<GameManager>("GameManager");
    types.add<health_bar>("health_bar");
}

}  // namespace kairon::game
