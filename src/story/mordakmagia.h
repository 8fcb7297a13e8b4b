// `mordakmagia`: the teleporting enemies' shot; it flies against its own right axis, the way they
// walk.
#pragma once

#include "story/enemy_shot.h"

namespace kairon::game {

class mordakmagia : public enemy_shot {
public:
    static constexpr traits kind{.direction = -1,
                                 .launch_state = "fire_magia",
                                 .launch_sound = true,
                                 .impact_sound = true,
                                 .works_tag = nullptr,
                                 .damages_fighter = true};

    mordakmagia() : enemy_shot(kind) {}
    static void describe(type_builder<mordakmagia>& t);
};

}  // namespace kairon::game
