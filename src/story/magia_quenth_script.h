// `magia_quenth_script`: an enemy shot that plays "fire" as it leaves.
#pragma once

#include "story/enemy_shot.h"

namespace kairon::game {

class magia_quenth_script : public enemy_shot {
public:
    static constexpr traits kind{.direction = 1,
                                 .launch_state = "fire",
                                 .launch_sound = true,
                                 .impact_sound = true,
                                 .works_tag = "Ostrel",
                                 .damages_fighter = true};

    magia_quenth_script() : enemy_shot(kind) {}
    static void describe(type_builder<magia_quenth_script>& t);
};

}  // namespace kairon::game
