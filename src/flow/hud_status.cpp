/*
 * Each on_frame rebuilds its text from nothing and writes it to its entity only when it differs,
 * so a state that ends clears its text by itself.
 */
#include "flow/hud_status.h"

#include <algorithm>
#include <string>

#include "flow/game_manager.h"

namespace kairon::flow {

void hud_status::describe(type_builder<hud_status>&) {}
void enemies_left::describe(type_builder<enemies_left>&) {}

void hud_status::on_frame() {
    std::string text;
    if (const ref<GameManager>& gm = GameManager::gameManager(world())) {
        const double cleared = gm->cleared_at(), defeated = gm->defeated_at();
        // A negative time means not pending. With cleared 3.0 and defeated 2.5 the second branch
        // wins; a tie goes to "Cleared".
        if (cleared >= 0 && (defeated < 0 || cleared <= defeated))
            text = "Cleared";
        else if (defeated >= 0)
            text = "Defeated";
    }
    if (text != self().ui_text()) self().set_ui_text(std::move(text));
}

void enemies_left::on_frame() {
    std::string text;
    if (const ref<GameManager>& gm = GameManager::gameManager(world()))
        if (const auto left = gm->remaining())
            text = "Enemies left: " + std::to_string(std::max(0, *left));
    if (text != self().ui_text()) self().set_ui_text(std::move(text));
}

}  // namespace kairon::flow
