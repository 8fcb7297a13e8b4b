// `mordak`: the teleporting enemy that opens with a 2.5 s "transformacao" during which hits change
// nothing, stands "idle" where halvex runs, and shows "teletransporte" at every teleport.
#pragma once

#include "story/teleport_enemy.h"

namespace kairon::game {

class mordak : public teleport_enemy {
public:
    static constexpr traits kind{
        .opening = true, .start_delay = 2.5f, .walk_state = "idle", .teleport_animation = true};

    mordak() : teleport_enemy(kind) {}
    static void describe(type_builder<mordak>& t);
};

}  // namespace kairon::game
