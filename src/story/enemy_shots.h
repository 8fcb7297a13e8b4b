// The enemies' shots, one row each: its name, how it launches (direction along its own right
// axis, the animation state it plays, whether it sounds) and what its hit does. The family is
// the list at the end.
#pragma once

#include "flow/family.h"
#include "story/enemy_shot.h"

namespace kairon::story {

// Marks a hit on the fighter, never hurts it.
class magia_enemy : public enemy_shot {
public:
    static constexpr const char* type_name = "magia_enemy";
    static constexpr launch launch_row{.direction = 1, .state = nullptr, .sound = false};
    // enemy_shot keeps a reference to this row, not a copy, so the row must outlive each shot;
    // static storage sees to that. With damages_fighter false, on_hit() returns right after
    // destroying the shot, and the tag "Player" only adds a log line.
    static constexpr traits kind{
        .impact_sound = false, .works_tag = "Player", .damages_fighter = false};
    magia_enemy() : enemy_shot(launch_row, kind) {}
    static void describe(type_builder<magia_enemy>& t) { describe_shot(t); }
};

class magia_nesmir : public enemy_shot {
public:
    static constexpr const char* type_name = "magia_nesmir";
    static constexpr launch launch_row{.direction = 1, .state = nullptr, .sound = true};
    static constexpr traits kind{
        .impact_sound = false, .works_tag = "Ostrel", .damages_fighter = true};
    magia_nesmir() : enemy_shot(launch_row, kind) {}
    static void describe(type_builder<magia_nesmir>& t) { describe_shot(t); }
};

class magia_quenth : public enemy_shot {
public:
    static constexpr const char* type_name = "magia_quenth";
    static constexpr launch launch_row{.direction = 1, .state = "magia_quenth", .sound = true};
    static constexpr traits kind{
        .impact_sound = true, .works_tag = "Ostrel", .damages_fighter = true};
    magia_quenth() : enemy_shot(launch_row, kind) {}
    static void describe(type_builder<magia_quenth>& t) { describe_shot(t); }
};

class magia_quenth_script : public enemy_shot {
public:
    static constexpr const char* type_name = "magia_quenth_script";
    static constexpr launch launch_row{.direction = 1, .state = "fire", .sound = true};
    static constexpr traits kind{
        .impact_sound = true, .works_tag = "Ostrel", .damages_fighter = true};
    magia_quenth_script() : enemy_shot(launch_row, kind) {}
    static void describe(type_builder<magia_quenth_script>& t) { describe_shot(t); }
};

class mordakmagia : public enemy_shot {
public:
    static constexpr const char* type_name = "mordakmagia";
    static constexpr launch launch_row{.direction = -1, .state = "fire_magia", .sound = true};
    static constexpr traits kind{
        .impact_sound = true, .works_tag = nullptr, .damages_fighter = true};
    mordakmagia() : enemy_shot(launch_row, kind) {}
    static void describe(type_builder<mordakmagia>& t) { describe_shot(t); }
};

// The family, in the order the catalogue lists it.
using enemy_shot_family =
    flow::type_list<mordakmagia, magia_quenth, magia_quenth_script, magia_enemy, magia_nesmir>;

}  // namespace kairon::story
