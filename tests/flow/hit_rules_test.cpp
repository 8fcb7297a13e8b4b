// The two rules every shot and every damage taker keep: a shot is spent by its first hit, and
// damage never overflows health. Each is checked over every member of the game.
#include "flow/hit_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "effects/deatheffect.h"
#include "story/patrol_enemy.h"
#include "story/solmer_blue.h"
#include "story/teleport_enemy.h"
#include "super/bosses.h"
#include "super/kairon_super.h"
#include "super/super_fixture.h"

namespace kairon::testing {
namespace {

using namespace kairon::flow;
using namespace kairon::story;
using namespace kairon::super;
using namespace kairon::effects;

TEST(hit_rules, damage_wraps_at_the_ends_of_int32) {
    struct wrap_case {
        std::int32_t health, damage, after;
    } cases[] = {
        {800, 20, 780},
        {20, 20, 0},
        {0, 20, -20},
        {800, INT32_MIN, INT32_MIN + 800},
        {-10, INT32_MAX, INT32_MAX - 8},
        {INT32_MIN, 1, INT32_MAX},
        {INT32_MAX, -1, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after_damage(c.health, c.damage), c.after) << c.health << " - " << c.damage;
}

// Two blocks that overlap where the shot is made: both overlaps begin in the shot's first
// physics step, and only the first is its hit.
TEST(hit_rules, every_shot_is_spent_by_the_first_of_two_targets_met_in_one_step) {
    const char* const shots[] = {"energy_ball",         "fireball",     "magic_magia",
                                 "magic_enemy",         "magic_nesmir", "magic_quenth",
                                 "magic_quenth_script", "magic_mordak"};
    const std::string blocks =
        R"({"name": "BlockA", "position": [0, 5], "colliders": [{"shape": "box", "size": [1, 1]}]},
        {"name": "BlockB", "position": [0.2, 5], "colliders": [{"shape": "box", "size": [1, 1]}]})";
    for (const char* tmpl : shots) {
        SCOPED_TRACE(tmpl);
        auto run = scene_run::from_text(R"({"entities": [)" + game_manager() + "," + blocks + "]}");
        const std::string name = run->spawn(tmpl, {0.1f, 5, 0})->name();
        run->frames(3);
        std::size_t met = 0;
        for (const auto& l : run->lines("log", name))
            if (l.detail == "BlockA" || l.detail == "BlockB") ++met;
        EXPECT_EQ(met, 1u);
        EXPECT_EQ(run->lines("destroy", name).size(), 1u);
    }
}

// Two bosses side by side, overlapping where the ball is made.
std::string twin(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "tag": "enemy", "layer": "Enemy", "position": [)" +
           std::to_string(x) +
           R"(, 40], "audio": ["hit", "hit", "hit", "hit", "hit"],
        "animator": {"states": {"idle": {}, "golpe": {}, "dead": {}}},
        "colliders": [{"shape": "box", "size": [1, 1]}], "children": [{"name": "Reach"}],
        "behaviours": [{"type": "tarsk", "fields": {"healthBar": "Bar", "attackHitBox": ")" +
           name + R"(/Reach"}}]})";
}

TEST(hit_rules, an_energy_ball_that_meets_two_bosses_at_once_hurts_one) {
    auto run = scene_run::from_text(R"({"entities": [)" + game_manager() + "," + bar("Bar") + "," +
                                    twin("BossA", 6) + "," + twin("BossB", 6.2f) + "]}");
    run->frames(1);
    run->spawn("energy_ball", {6.1f, 40, 0});
    run->frames(3);
    EXPECT_EQ(run->get<tarsk>("BossA").current_health() + run->get<tarsk>("BossB").current_health(),
              800 + 780);
}

// The health of whichever damage taker the entity carries.
std::int32_t health_of(const entity& e) {
    if (auto p = e.get<kairon_super>()) return p->current_health();
    if (auto p = e.get<chasing_boss>()) return p->current_health();
    if (auto p = e.get<solmer_blue>()) return p->current_health();
    if (auto p = e.get<patrol_enemy>()) return p->health;
    if (auto p = e.get<teleport_enemy>()) return p->health;
    if (auto p = e.get<deatheffect>()) return p->health2;
    ADD_FAILURE() << e.name() << " takes no damage";
    return 0;
}

void hit(const entity& e, std::int32_t damage) {
    if (auto p = e.get<kairon_super>()) return p->TakeDamage(damage);
    if (auto p = e.get<chasing_boss>()) return p->TakeDamage(damage);
    if (auto p = e.get<solmer_blue>()) return p->TakeDamage(damage);
    if (auto p = e.get<patrol_enemy>()) return p->TakeDamage(damage);
    if (auto p = e.get<teleport_enemy>()) return p->TakeDamage(damage);
    if (auto p = e.get<deatheffect>()) return p->TakeDamage(damage);
}

// The most negative damage on a positive health is past the end of int32: every taker wraps
// (a sanitizer build stops at the first that does not).
TEST(hit_rules, every_damage_taker_wraps_extreme_damage) {
    struct taker_case {
        const char* what;  // a template, or "deatheffect"
        std::int32_t start;
    } cases[] = {
        {"super_kairon", 1000},      {"story_kairon", 100},      {"boss_tarsk", 800},
        {"boss_ferroblack", 840},    {"boss_pelvor", 880},       {"boss_goldenmordak", 920},
        {"boss_drevan", 960},        {"boss_ulrik", 1000},       {"boss_ulrikfull", 1040},
        {"boss_gundarnormal", 1080}, {"boss_gundarblaze", 1120}, {"boss_gundar", 1140},
        {"enemy_ostrel", 500},       {"enemy_ostren", 500},      {"enemy_nesmir", 500},
        {"enemy_zorbo", 500},        {"enemy_quenth", 100},      {"enemy_wendak", 500},
        {"enemy_ostrix", 500},       {"enemy_doctor", 500},      {"enemy_mordak", 900},
        {"enemy_halvex", 900},       {"deatheffect", 100},
    };
    const std::string manager = R"({"name": "GameManager", "audio": ["quota"],
        "behaviours": [{"type": "GameManager", "fields": {"health": 100}}]})";
    const std::string crate = R"(, {"name": "Crate", "behaviours": [{"type": "deatheffect",
        "fields": {"deathEffect": "explosion"}}]})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The super-form fighter takes its health from the game manager once it has its bar.
        const std::string what = c.what;
        auto run = what == "super_kairon"
                       ? scene_run::from_text(fighter_scene(
                             R"({"name": "Dummy", "tag": "enemy", "position": [40, 1]})"))
                       : scene_run::from_text(R"({"entities": [)" + manager + "," + ground() +
                                              (what == "deatheffect" ? crate : "") + "]}");
        const ref<entity> taker = what == "super_kairon"  ? run->find("Kairon")
                                  : what == "deatheffect" ? run->find("Crate")
                                                          : run->spawn(what, {0, 1, 0});
        run->seconds(2.6);  // past mordak's opening, in which hits change nothing
        ASSERT_EQ(health_of(*taker), c.start);
        run->world().guarded(&*taker, [&] { hit(*taker, INT32_MIN); });
        EXPECT_EQ(health_of(*taker), INT32_MIN + c.start);
    }
}

}  // namespace
}  // namespace kairon::testing
