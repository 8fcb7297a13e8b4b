// The teleporting enemies of the story, one row each: a named class over teleport_enemy with
// its name, its place in the player's shot's damage routing (`damage_rank`, story/magia.cpp)
// and its traits, which name its fields too. The family is the list at the end.
#pragma once

#include "flow/family.h"
#include "story/teleport_enemy.h"

namespace kairon::story {

// `halvex`: the teleporting enemy of "level_03_halvex"; it walks 0.1 s after it starts and can
// always be hurt.
class halvex : public teleport_enemy {
public:
    static constexpr const char* type_name = "halvex";
    static constexpr int damage_rank = 10;
    static constexpr traits kind{
        .opening = false,
        .start_delay = 0.1f,
        .walk_state = "running",
        .teleport_animation = false,
        .ground_check = "groundCheckhalvex",
        .positions = {"halvexPosition1", "halvexPosition2", "halvexPosition3"}};
    halvex() : teleport_enemy(kind) {}
    static void describe(type_builder<halvex>& t) { describe_family(t); }
};

// `mordak`: the teleporting enemy that opens with a 2.5 s "transformacao" during which hits
// change nothing, stands "idle" where halvex runs, and shows "teletransporte" at every
// teleport.
class mordak : public teleport_enemy {
public:
    static constexpr const char* type_name = "mordak";
    static constexpr int damage_rank = 6;
    static constexpr traits kind{
        .opening = true,
        .start_delay = 2.5f,
        .walk_state = "idle",
        .teleport_animation = true,
        .ground_check = "groundCheckmordak",
        .positions = {"mordakPosition1", "mordakPosition2", "mordakPosition3"}};
    mordak() : teleport_enemy(kind) {}
    static void describe(type_builder<mordak>& t) { describe_family(t); }
};

// The family, in the order the catalogue lists it.
using teleport_family = flow::type_list<halvex, mordak>;

}  // namespace kairon::story
