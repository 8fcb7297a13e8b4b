// `ostren`: a patrolling enemy that is gone the moment its health runs out, with no "dead"
// animation.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

class ostren : public patrol_enemy {
public:
    static constexpr traits kind{.speed = 0,
                                 .health = 500,
                                 .logs_contact = true,
                                 .attack_animation = true,
                                 .attack_reset = 0.2f,
                                 .walk_state = "running",
                                 .fire_points = 0,
                                 .dead_animation = false,
                                 .death_sound = false,
                                 .die_delay = -1,
                                 .reset_after_hit = 0.3f};

    ostren() : patrol_enemy(kind) {}
    static void describe(type_builder<ostren>& t);
};

}  // namespace kairon::game
