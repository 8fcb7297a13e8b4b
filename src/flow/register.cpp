/*
 * Hands the catalogue the six behaviour types of this folder, one add call for each; hud_status.h
 * supplies two of them.
 */
#include "flow/register.h"

#include "flow/closing_screen.h"
#include "flow/game_manager.h"
#include "flow/health_bar.h"
#include "flow/hud_status.h"
#include "flow/title_menu.h"

namespace kairon::flow {

void register_types(catalogue& types) {
    types.add<GameManager>();
    types.add<health_bar>();
    types.add<hud_status>();
    types.add<enemies_left>();
    types.add<title_menu>();
    types.add<closing_screen>();
}

}  // namespace kairon::flow
