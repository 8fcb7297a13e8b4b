// `magia_enemy`: a harmless enemy shot, silent and without animation; it only logs what it meets.
#pragma once

#include "story/enemy_shot.h"

namespace kairon::game {

class magia_enemy : public enemy_shot {
public:
    static constexpr traits kind{.direction = 1,
                                 .launch_state = nullptr,
                                 .launch_sound = false,
                                 .impact_sound = false,
                                 .works_tag = "Player",
                                 .damages_fighter = false};

    magia_enemy() : enemy_shot(kind) {}
    static void describe(type_builder<magia_enemy>& t);
};

}  // namespace kairon::game
