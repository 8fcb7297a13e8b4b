// HUD texts of our own, written from the game manager's state into the UI text of the entity
// that carries them; they read the game and never change it (no log, no sound, no random).
//   hud_status:   "Cleared" while the load after a cleared scene is pending, "Defeated" while
//                 a restart is, whichever falls due first; empty otherwise.
//   enemies_left: "Enemies left: N" from the active story scene's quota; empty elsewhere.
#pragma once

#include "engine/catalogue.h"

namespace kairon::flow {

class hud_status : public behaviour {
public:
    static constexpr const char* type_name = "hud_status";
    static void describe(type_builder<hud_status>& t);
    void on_frame() override;
};

class enemies_left : public behaviour {
public:
    static constexpr const char* type_name = "enemies_left";
    static void describe(type_builder<enemies_left>& t);
    void on_frame() override;
};

}  // namespace kairon::flow
