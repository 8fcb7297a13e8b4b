#include "flow/game_manager.h"
#include "flow/health_bar.h"
#include "flow/hud_status.h"
#include "game/registry.h"

namespace kairon::game {

void register_flow(catalogue& types) {
    types.add<GameManager>("GameManager");
    types.add<health_bar>("health_bar");
    types.add<hud_status>("hud_status");
    types.add<enemies_left>("enemies_left");
}

}  // namespace kairon::game
