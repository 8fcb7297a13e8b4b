// The families' members as the scene data sees them: each member's fields by the names its
// scenes and templates use (scene data may set these; the rest is internal state) and its
// callable methods. The members come from the families' own lists, so a new member is checked
// without a line here; what each family promises its scenes is written here, once a family.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/catalogue.h"
#include "story/enemy_shots.h"
#include "story/magia.h"
#include "story/patrol_enemies.h"
#include "story/teleport_enemies.h"
#include "super/fire_ball_script.h"
#include "super/fireball_enemy.h"

namespace kairon::testing {
namespace {

using names = std::set<std::string>;

// The registered names of a type: what scene data may set, what delayed calls may name.
struct registered {
    names fields, methods;
};
registered of(const char* type) {
    const behaviour_type* t = game::game_catalogue().find(type);
    EXPECT_NE(t, nullptr) << type;
    registered r;
    if (!t) return r;
    for (const auto& f : t->fields) {
        if (!f->tunable) continue;
        EXPECT_TRUE(r.fields.insert(f->name).second) << type << ": " << f->name << " twice";
    }
    for (const auto& m : t->methods) r.methods.insert(m.name);
    return r;
}

// A patrolling enemy's fields: its ground probe by the name its row gives, and a shooter's
// shot and fire points.
template <class T>
registered patrol_contract() {
    registered r{{"speed", "distance", "explosao", "health", T::kind.ground_check},
                 {"attack_player", "ResetAttack", "Die"}};
    if (T::kind.shot) {
        r.fields.insert(T::kind.shot);
        r.methods.insert("shoot");
    }
    if (T::kind.fire_points == 1) r.fields.insert("firePoint");
    if (T::kind.fire_points == 2) r.fields.insert({"firePoint1", "firePoint2"});
    return r;
}

// What a member with code of its own adds to its family's.
const std::map<std::string, names> k_own_methods{
    {"ostrel", {"startDeath", "deathSound", "gotPunch"}}};

TEST(families, each_patrol_enemy_registers_its_familys_names) {
    story::patrol_family::each([]<class T>() {
        registered want = patrol_contract<T>();
        if (auto it = k_own_methods.find(T::type_name); it != k_own_methods.end())
            want.methods.insert(it->second.begin(), it->second.end());
        const registered got = of(T::type_name);
        EXPECT_EQ(got.fields, want.fields) << T::type_name;
        EXPECT_EQ(got.methods, want.methods) << T::type_name;
    });
}

TEST(families, each_teleport_enemy_registers_its_familys_names) {
    story::teleport_family::each([]<class T>() {
        names fields{"speed",     "distance", "explosao",          "magia_mordak_script",
                     "firePoint", "health",   T::kind.ground_check};
        for (const char* p : T::kind.positions) fields.insert(p);
        const registered got = of(T::type_name);
        EXPECT_EQ(got.fields, fields) << T::type_name;
        EXPECT_EQ(got.methods, (names{"attack_player", "ResetAttack", "shoot", "resetShoot",
                                      "teleport_start", "Die"}))
            << T::type_name;
    });
}

TEST(families, every_shot_registers_the_shots_names) {
    const names fields{"speed", "rb", "damage", "audio1", "audio2"};
    flow::join<story::enemy_shot_family,
               flow::type_list<story::Magia, super::fire_ball_script,
                               super::fireballEnemy>>::each([&]<class T>() {
        const registered got = of(T::type_name);
        EXPECT_EQ(got.fields, fields) << T::type_name;
        EXPECT_EQ(got.methods, names{}) << T::type_name;
    });
}

// The catalogue holds each family's members, each under the one name it gives itself.
TEST(families, each_member_is_registered_under_its_own_name) {
    flow::join<story::patrol_family, story::teleport_family, story::enemy_shot_family>::each(
        []<class T>() {
            const behaviour_type* t = game::game_catalogue().find(T::type_name);
            ASSERT_NE(t, nullptr) << T::type_name;
            EXPECT_EQ(game::game_catalogue().of<T>(), t) << T::type_name;
        });
}

}  // namespace
}  // namespace kairon::testing
