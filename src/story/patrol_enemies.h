// The patrolling enemies of the story, one row each: a named class over patrol_enemy with its
// name, its place in the player's shot's damage routing (`damage_rank`, story/magia.cpp) and
// its traits, which hold its defaults and the names of its fields. `ostrel`, which has code of
// its own, is in ostrel.h. The family is the list at the end: a new member is a class here and
// a line there.
#pragma once

#include "flow/family.h"
#include "story/ostrel.h"
#include "story/patrol_enemy.h"

namespace kairon::story {

// `wendak`: the plainest patrolling enemy: walks, attacks on contact, falls.
class wendak : public patrol_enemy {
public:
    static constexpr const char* type_name = "wendak";
    static constexpr int damage_rank = 7;
    static constexpr traits kind{.speed = 3,
                                 .health = 500,
                                 .logs_contact = false,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "running",
                                 .fire_points = 0,
                                 .dead_animation = true,
                                 .death_sound = false,
                                 .die_delay = 0.1f,
                                 .reset_after_hit = -1,
                                 .ground_check = "groundCheckwendak",
                                 .shot = nullptr};
    wendak() : patrol_enemy(kind) {}
    static void describe(type_builder<wendak>& t) { describe_family(t); }
};

// `zorbo`: a fast patrolling enemy that keeps walking for 0.4 s after its lethal hit.
class zorbo : public patrol_enemy {
public:
    static constexpr const char* type_name = "zorbo";
    static constexpr int damage_rank = 4;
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
                                 .reset_after_hit = 0.4f,
                                 .ground_check = "groundCheckzorbo",
                                 .shot = nullptr};
    zorbo() : patrol_enemy(kind) {}
    static void describe(type_builder<zorbo>& t) { describe_family(t); }
};

// `ostren`: a patrolling enemy that is gone the moment its health runs out, with no "dead"
// animation.
class ostren : public patrol_enemy {
public:
    static constexpr const char* type_name = "ostren";
    static constexpr int damage_rank = 2;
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
                                 .reset_after_hit = 0.3f,
                                 .ground_check = "groundCheckostren",
                                 .shot = nullptr};
    ostren() : patrol_enemy(kind) {}
    static void describe(type_builder<ostren>& t) { describe_family(t); }
};

// `ostrix`: a patrolling enemy that fires `magia` from `firePoint` at every turn.
class ostrix : public patrol_enemy {
public:
    static constexpr const char* type_name = "ostrix";
    static constexpr int damage_rank = 8;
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
                                 .reset_after_hit = -1,
                                 .ground_check = "groundCheckostrix",
                                 .shot = "magia"};
    ostrix() : patrol_enemy(kind) {}
    static void describe(type_builder<ostrix>& t) { describe_family(t); }
    static constexpr const auto& callable = shooter_callable;
};

// `quenth`: a frail patrolling shooter (100 health) that fires `magia_quenth_script` at every turn,
// attacks without an animation and sounds its death before it goes.
class quenth : public patrol_enemy {
public:
    static constexpr const char* type_name = "quenth";
    static constexpr int damage_rank = 5;
    static constexpr traits kind{.speed = 2,
                                 .health = 100,
                                 .logs_contact = true,
                                 .attack_animation = false,
                                 .attack_reset = 0.2f,
                                 .walk_state = "running",
                                 .fire_points = 1,
                                 .dead_animation = false,
                                 .death_sound = true,
                                 .die_delay = 0.4f,
                                 .reset_after_hit = 0.4f,
                                 .ground_check = "groundCheckquenth",
                                 .shot = "magia_quenth_script"};
    quenth() : patrol_enemy(kind) {}
    static void describe(type_builder<quenth>& t) { describe_family(t); }
    static constexpr const auto& callable = shooter_callable;
};

// `doctor`: a patrolling shooter that fires `magia` twice at every turn, from `firePoint1` and then
// from `firePoint2`.
class doctor : public patrol_enemy {
public:
    static constexpr const char* type_name = "doctor";
    static constexpr int damage_rank = 9;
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
                                 .reset_after_hit = -1,
                                 .ground_check = "groundCheckdoc",
                                 .shot = "magia"};
    doctor() : patrol_enemy(kind) {}
    static void describe(type_builder<doctor>& t) { describe_family(t); }
    static constexpr const auto& callable = shooter_callable;
};

// `nesmir`: a patrolling shooter that fires `magia_nesmir` at every turn and dies quietly 0.4 s
// after its lethal hit.
class nesmir : public patrol_enemy {
public:
    static constexpr const char* type_name = "nesmir";
    static constexpr int damage_rank = 3;
    static constexpr traits kind{.speed = 0,
                                 .health = 500,
                                 .logs_contact = true,
                                 .attack_animation = true,
                                 .attack_reset = 0.3f,
                                 .walk_state = "running",
                                 .fire_points = 1,
                                 .dead_animation = false,
                                 .death_sound = false,
                                 .die_delay = 0.4f,
                                 .reset_after_hit = 0.4f,
                                 .ground_check = "groundChecknesmir",
                                 .shot = "magia_nesmir"};
    nesmir() : patrol_enemy(kind) {}
    static void describe(type_builder<nesmir>& t) { describe_family(t); }
    static constexpr const auto& callable = shooter_callable;
};

// The family, in the order the catalogue lists it.
using patrol_family =
    flow::type_list<ostrel, ostren, ostrix, quenth, zorbo, wendak, doctor, nesmir>;

}  // namespace kairon::story
