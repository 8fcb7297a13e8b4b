#include <gtest/gtest.h>

#include "super/bosses.h"
#include "super/kairon_super.h"
#include "super_fixture.h"

namespace kairon::testing {
namespace {

using super::kairon_super;
using super::tarsk;
using super::ulrik;

// A boss standing on the ground at x = 6, its melee hit box switched on when asked; a plain
// wall far above; an entity carrying two bosses at once, further up still.
std::unique_ptr<scene_run> range(bool hit_box_on = false) {
    auto run = scene_run::from_text(R"({"entities": [)" + game_manager() + "," + ground() + "," +
                                    bar("BossBar") + "," + bar("UlrikBar") + "," +
                                    R"({"name": "Fighter", "tag": "Player", "position": [-6, 1]},
           {"template": "boss_tarsk", "name": "Tarsk", "position": [6, 1.7], "fields": {"tarsk": {"healthBar": "BossBar"}}},
           {"name": "Wall", "position": [6, 20], "colliders": [{"shape": "box", "size": [1, 4]}]},
           {"name": "Twins", "tag": "enemy", "layer": "Enemy", "position": [6, 40], "audio": ["hit", "hit", "hit", "hit", "hit"],
            "animator": {"states": {"idle": {}, "golpe": {}, "dead": {}}},
            "colliders": [{"shape": "box", "size": [2, 2]}], "children": [{"name": "Reach"}],
            "behaviours": [{"type": "tarsk", "fields": {"healthBar": "BossBar", "attackHitBox": "Twins/Reach"}},
                           {"type": "ulrik", "fields": {"healthBar": "UlrikBar", "attackHitBox": "Twins/Reach"}}]}]})");
    run->frames(2);
    if (hit_box_on) run->find("Tarsk/HitBox")->set_active(true);
    return run;
}

TEST(energy_ball, hurts_the_boss_it_meets_and_is_spent) {
    auto run = range();
    run->spawn("energy_ball", {2, 1.7f, 0});
    run->seconds(0.5);
    EXPECT_EQ(run->get<tarsk>("Tarsk").current_health(), 780);
    EXPECT_EQ(run->get<tarsk>("Tarsk").ball_hits(), 1);
    EXPECT_EQ(run->lines("log", "EnergyBall", "disparou").size(), 1u);
    EXPECT_EQ(run->lines("log", "EnergyBall", "Tarsk").size(), 1u);
    EXPECT_EQ(run->lines("sound", "EnergyBall", "play 0").size(), 1u);
    EXPECT_EQ(run->lines("sound", "EnergyBall", "play 1").size(), 1u);
    EXPECT_EQ(run->lines("destroy", "EnergyBall").size(), 1u);
}

struct spent_case {
    const char* name;
    vec3 from;
    const char* meets;
};

// Whatever it meets spends the ball; only a boss behaviour on that very entity takes damage.
TEST(energy_ball, is_spent_without_damage_on_what_carries_no_boss) {
    const spent_case cases[] = {
        {"the boss's melee hit box", {1, 1.7f, 0}, "HitBox"},
        {"a wall", {2, 20, 0}, "Wall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = range(true);
        run->spawn("energy_ball", c.from);
        run->seconds(0.3);
        EXPECT_EQ(run->lines("log", "EnergyBall", c.meets).size(), 1u);
        EXPECT_EQ(run->lines("destroy", "EnergyBall").size(), 1u);
        EXPECT_EQ(run->get<tarsk>("Tarsk").current_health(), 800);
        EXPECT_EQ(run->get<tarsk>("Tarsk").ball_hits(), 0);
    }
}

TEST(energy_ball, hurts_every_boss_the_entity_carries) {
    auto run = range();
    run->spawn("energy_ball", {3, 40, 0});
    run->seconds(0.3);
    auto twins = run->find("Twins");
    EXPECT_EQ(twins->get<tarsk>()->current_health(), 780);
    EXPECT_EQ(twins->get<ulrik>()->current_health(), 980);
    EXPECT_EQ(run->lines("sound", "Twins", "play 4").size(), 2u);
}

// The routing order is the ball's, not the order of the behaviours on the entity: ferroblack
// comes before ulrik, and its missing bar ends the hit before ulrik's turn.
TEST(energy_ball, routes_its_damage_in_its_fixed_order) {
    auto run =
        scene_run::from_text(R"({"entities": [)" + game_manager() + "," + bar("UlrikBar") + "," +
                             R"({"name": "Fighter", "tag": "Player", "position": [-6, 1]},
           {"name": "Pair", "tag": "enemy", "layer": "Enemy", "position": [6, 40], "audio": ["hit", "hit", "hit", "hit", "hit"],
            "animator": {"states": {"idle": {}, "golpe": {}, "dead": {}}},
            "colliders": [{"shape": "box", "size": [2, 2]}], "children": [{"name": "Reach"}],
            "behaviours": [{"type": "ulrik", "fields": {"healthBar": "UlrikBar", "attackHitBox": "Pair/Reach"}},
                           {"type": "ferroblack", "fields": {"attackHitBox": "Pair/Reach"}}]}]})");
    run->frames(2);
    run->spawn("energy_ball", {3, 40, 0});
    run->seconds(0.3);
    auto pair = run->find("Pair");
    EXPECT_EQ(pair->get<super::ferroblack>()->current_health(), 820);
    EXPECT_EQ(pair->get<ulrik>()->current_health(), 1000);
}

TEST(energy_ball, meeting_a_boss_inside_its_0_1_s_after_a_hit_is_spent_for_nothing) {
    auto run = range();
    run->spawn("energy_ball", {4.2f, 1.7f, 0});
    run->spawn("energy_ball", {3.4f, 1.7f, 0});  // 0.8 units behind: 0.04 s later
    run->seconds(0.3);
    EXPECT_EQ(run->lines("destroy", "EnergyBall").size(), 2u);
    EXPECT_EQ(run->get<tarsk>("Tarsk").current_health(), 780);
    EXPECT_EQ(run->get<tarsk>("Tarsk").ball_hits(), 1);
}

// Fireballs come from the right, flying against their own right axis, at a fighter facing
// them (an "enemy" stands far to the right).
std::unique_ptr<scene_run> target_practice() {
    auto run = scene_run::from_text(
        fighter_scene(R"({"name": "Dummy", "tag": "enemy", "position": [40, 1]})"));
    run->seconds(0.5);
    return run;
}

TEST(boss_fireball, costs_the_fighter_its_damage_with_no_protection_between_hits) {
    auto run = target_practice();
    const vec3 at = run->find("Kairon")->position();
    run->spawn("fireball", {at.x + 4, at.y, 0});
    run->spawn("fireball", {at.x + 5, at.y, 0});  // 0.05 s behind
    run->seconds(0.5);
    EXPECT_EQ(run->get<kairon_super>("Kairon").current_health(), 960);
    EXPECT_EQ(run->lines("log", "Fireball", "Kairon").size(), 2u);
    EXPECT_EQ(run->lines("destroy", "Fireball").size(), 2u);
    EXPECT_TRUE(run->lines("sound", "Fireball", "play 1").empty());  // no impact sound
}

TEST(boss_fireball, is_spent_on_the_fighters_strike_without_damage) {
    auto run = target_practice();
    const vec3 at = run->find("Kairon")->position();
    run->get<kairon_super>("Kairon").attack_player();  // the hit box is out for 0.2 s
    run->spawn("fireball", {at.x + 3.2f, at.y, 0});
    run->seconds(0.3);
    EXPECT_EQ(run->lines("log", "Fireball", "AttackHitBox").size(), 1u);
    EXPECT_EQ(run->lines("destroy", "Fireball").size(), 1u);
    EXPECT_EQ(run->get<kairon_super>("Kairon").current_health(), 1000);

    // The fighter itself, tagged otherwise: the fireball is spent on it for nothing.
    run->find("Kairon")->set_tag("Hero");
    run->spawn("fireball", {at.x + 4, at.y, 0});
    run->seconds(0.5);
    EXPECT_EQ(run->lines("log", "Fireball", "Kairon").size(), 1u);
    EXPECT_EQ(run->get<kairon_super>("Kairon").current_health(), 1000);
}

TEST(boss_fireball, leaves_the_boss_toward_the_fighter) {
    auto run = scene_run::named("super_tarsk");  // the fighter starts far to the boss's left
    run->seconds(2.1);
    const auto fireball = run->find("Fireball");
    EXPECT_LT(fireball->body()->velocity().x, -19.9f);
}

}  // namespace
}  // namespace kairon::testing
