// `magia_nesmir`: an enemy shot with a launch sound and no impact sound.
#pragma once

#include "story/enemy_shot.h"

namespace kairon::game {

class magia_nesmir : public enemy_shot {
public:
    static constexpr traits kind{.direction = 1,
                                 .launch_state = nullptr,
                                 .launch_sound = true,
                                 .impact_sound = false,
                                 .works_tag = "Ostrel",
                                 .damages_fighter = true};

    magia_nesmir() : enemy_shot(kind) {}
    static void describe(type_builder<magia_nesmir>& t);
};

}  // namespace kairon::game
