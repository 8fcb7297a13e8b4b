// `halvex`: the teleporting enemy of "level_03_halvex"; it walks 0.1 s after it starts and can
// always be hurt.
#pragma once

#include "story/teleport_enemy.h"

namespace kairon::game {

class halvex : public teleport_enemy {
public:
    static constexpr traits kind{.opening = false,
                                 .start_delay = 0.1f,
                                 .walk_state = "running",
                                 .teleport_animation = false};

    halvex() : teleport_enemy(kind) {}
    static void describe(type_builder<halvex>& t);
};

}  // namespace kairon::game
