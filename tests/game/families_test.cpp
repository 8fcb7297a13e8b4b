// The families' members as the scene data sees them: each member's fields by the names its
// scenes and templates use (scene data may set these; the rest is internal state) and its
// callable methods. A member whose row names a field wrongly, or drops one, fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalogue.h"

namespace kairon::testing {
namespace {

using names = std::set<std::string>;

struct member {
    const char* type;
    names fields;   // what scene data may set
    names methods;  // what delayed calls and animation events may name
};

const names k_patrol_methods{"attack_player", "ResetAttack", "Die"};
const names k_shooter_methods{"attack_player", "ResetAttack", "Die", "shoot"};
const names k_shot_fields{"speed", "rb", "damage", "audio1", "audio2"};

names patrol(const char* ground_check, names more = {}) {
    names out{"speed", "distance", "explosao", "health", ground_check};
    out.insert(more.begin(), more.end());
    return out;
}

names teleport(const std::string& who) {
    return {"speed",           "distance",        "groundCheck" + who, who + "Position1",
            who + "Position2", who + "Position3", "explosao",          "magia_mordak_script",
            "firePoint",       "health"};
}

const names k_teleport_methods{"attack_player", "ResetAttack",    "shoot",
                               "resetShoot",    "teleport_start", "Die"};

const member k_members[] = {
    {"ostrel",
     patrol("groundCheckostrel"),
     {"attack_player", "ResetAttack", "Die", "startDeath", "deathSound", "gotPunch"}},
    {"ostren", patrol("groundCheckostren"), k_patrol_methods},
    {"zorbo", patrol("groundCheckzorbo"), k_patrol_methods},
    {"wendak", patrol("groundCheckwendak"), k_patrol_methods},
    {"ostrix", patrol("groundCheckostrix", {"magia", "firePoint"}), k_shooter_methods},
    {"quenth", patrol("groundCheckquenth", {"magia_quenth_script", "firePoint"}),
     k_shooter_methods},
    {"nesmir", patrol("groundChecknesmir", {"magia_nesmir", "firePoint"}), k_shooter_methods},
    {"doctor", patrol("groundCheckdoc", {"magia", "firePoint1", "firePoint2"}), k_shooter_methods},
    {"halvex", teleport("halvex"), k_teleport_methods},
    {"mordak", teleport("mordak"), k_teleport_methods},
    {"Magia", k_shot_fields, {}},
    {"magia_enemy", k_shot_fields, {}},
    {"magia_nesmir", k_shot_fields, {}},
    {"magia_quenth", k_shot_fields, {}},
    {"magia_quenth_script", k_shot_fields, {}},
    {"mordakmagia", k_shot_fields, {}},
    {"fire_ball_script", k_shot_fields, {}},
    {"fireballEnemy", k_shot_fields, {}},
};

TEST(families, each_member_names_its_fields_and_methods_as_its_scenes_do) {
    for (const member& m : k_members) {
        const behaviour_type* t = game::game_catalogue().find(m.type);
        ASSERT_NE(t, nullptr) << m.type;
        names fields, methods;
        for (const auto& f : t->fields) {
            if (!f->tunable) continue;
            EXPECT_TRUE(fields.insert(f->name).second) << m.type << ": " << f->name;
        }
        for (const auto& f : t->methods) methods.insert(f.name);
        EXPECT_EQ(fields, m.fields) << m.type;
        EXPECT_EQ(methods, m.methods) << m.type;
    }
}

}  // namespace
}  // namespace kairon::testing
