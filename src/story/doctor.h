// `doctor`: a patrolling shooter that fires `magia` twice at every turn, from `firePoint1` and then
// from `firePoint2`.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

class doctor : public patrol_enemy {
public:
    static constexpr traits kind{.speed = 3,
                                 .health = 500,
                                 .logs_contact = false,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "running",
                                 .fire_points = 2,
                                 .dead_animation = true,
                                 .death_sound = false,
                                 .die_delay = 0.1f,
                                 .reset_after_hit = -1};

    doctor() : patrol_enemy(kind) {}
    static void describe(type_builder<doctor>& t);
};

}  // namespace kairon::game
