// `ostrel`: a patrolling enemy that walks as "ostrel" and has an authored death sequence,
// `startDeath`.
#pragma once

#include "story/patrol_enemy.h"

namespace kairon::story {

class ostrel : public patrol_enemy {
public:
    static constexpr const char* type_name = "ostrel";
    static constexpr int damage_rank = 1;
    static constexpr traits kind{.speed = 0,
                                 .health = 500,
                                 .logs_contact = true,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "ostrel",
                                 .fire_points = 0,
                                 .dead_animation = true,
                                 .death_sound = false,
                                 .die_delay = 0.1f,
                                 .reset_after_hit = -1,
                                 .ground_check = "groundCheckostrel",
                                 .shot = nullptr};

    ostrel() : patrol_enemy(kind) {}
    static void describe(type_builder<ostrel>& t);

    // Authored animation data may start these; nothing in the game does.
    sequence startDeath();
    void deathSound() {}

private:
    void begin_death() { start_sequence(startDeath()); }
    void gotPunch() {}

public:
    // The family's methods, then those of its authored death (method_table.h).
    static constexpr method_table callable = patrol_enemy::callable.with<ostrel>(
        method{"startDeath", &ostrel::begin_death}, method{"deathSound", &ostrel::deathSound},
        method{"gotPunch", &ostrel::gotPunch});
};

}  // namespace kairon::story
