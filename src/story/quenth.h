// `quenth`: a frail patrolling shooter (100 health) that fires `magia_quenth_script` at every turn,
// attacks without an animation and sounds its death before it goes.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

class quenth : public patrol_enemy {
public:
    static constexpr traits kind{.speed = 2,
                                 .health = 100,
                                 .logs_contact = true,
                                 .attack_animation = false,
                                 .attack_reset = 0.2f,
                                 .walk_state = "running",
                                 .fire_points = 1,
                                 .dead_animation = false,
                                 .death_sound = true,
                                 .die_delay = 0.4f,
                                 .reset_after_hit = 0.4f};

    quenth() : patrol_enemy(kind) {}
    static void describe(type_builder<quenth>& t);
};

}  // namespace kairon::game
