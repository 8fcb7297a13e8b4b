// `nesmir`: a patrolling shooter that fires `magia_nesmir` at every turn and dies quietly 0.4 s
// after its lethal hit.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

class nesmir : public patrol_enemy {
public:
    static constexpr traits kind{.speed = 0,
                                 .health = 500,
                                 .logs_contact = true,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "running",
                                 .fire_points = 1,
                                 .dead_animation = false,
                                 .death_sound = false,
                                 .die_delay = 0.4f,
                                 .reset_after_hit = 0.4f};

    nesmir() : patrol_enemy(kind) {}
    static void describe(type_builder<nesmir>& t);
};

}  // namespace kairon::game
