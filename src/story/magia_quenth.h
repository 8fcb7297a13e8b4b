// `magia_quenth`: an enemy shot that plays "magia_quenth" as it leaves.
#pragma once

#include "story/enemy_shot.h"

namespace kairon::game {

class magia_quenth : public enemy_shot {
public:
    static constexpr traits kind{.direction = 1,
                                 .launch_state = "magia_quenth",
                                 .launch_sound = true,
                                 .impact_sound = true,
                                 .works_tag = "Ostrel",
                                 .damages_fighter = true};

    magia_quenth() : enemy_shot(kind) {}
    static void describe(type_builder<magia_quenth>& t);
};

}  // namespace kairon::game
