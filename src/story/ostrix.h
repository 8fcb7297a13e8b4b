// `ostrix`: a patrolling enemy that fires `magia` from `firePoint` at every turn.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

class ostrix : public patrol_enemy {
public:
    // A lethal hit plays "dead" and runs `Die` 0.1 s later; the negative `reset_after_hit` means a
    // hit schedules no return to "running".
    static constexpr traits kind{.speed = 3,
                                 .health = 500,
                                 .logs_contact = false,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "running",
                                 .fire_points = 1,
                                 .dead_animation = true,
                                 .death_sound = false,
                                 .die_delay = 0.1f,
                                 .reset_after_hit = -1};

    // `patrol_enemy` copies speed and health but keeps a reference to the traits, so `kind` has to
    // be static.
    ostrix() : patrol_enemy(kind) {}
    static void describe(type_builder<ostrix>& t);
};

}  // namespace kairon::game
