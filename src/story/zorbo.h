// `zorbo`: a fast patrolling enemy that keeps walking for 0.4 s after its lethal hit.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::game {

// Adds only constants and registration; the behaviour is inherited from patrol_enemy, which
// receives kind at construction.
class zorbo : public patrol_enemy {
public:
    // Designated initializers must follow the order in which traits declares its members, or this
    // stops compiling.
    static constexpr traits kind{.speed = 5,
                                 .health = 500,
                                 .logs_contact = true,
                                 .attack_animation = true,
                                 .attack_reset = 0.2f,
                                 .walk_state = "running",
                                 .fire_points = 0,
                                 .dead_animation = true,
                                 .death_sound = false,
                                 .die_delay = 0.4f,
                                 .reset_after_hit = 0.4f};

    // kind has static storage, so it stays valid for the object's whole life even if the base
    // keeps a reference.
    zorbo() : patrol_enemy(kind) {}
    static void describe(type_builder<zorbo>& t);
};

}  // namespace kairon::game
