// The HUD's texts follow the game: the story count follows the scene's quota defeat by
// defeat, "Cleared" shows while the next scene is on its way and "Defeated" while a restart
// is, and none of it changes what the game does.
#include "flow/hud_status.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "story/patrol_enemy.h"
#include "story/solmer_blue.h"
#include "super/charge_meter.h"
#include "super/chasing_boss.h"
#include "support/test_world.h"

namespace kairon::flow {
namespace {

using kairon::testing::game_assets;

using story::patrol_enemy;
using story::solmer_blue;
using super::charge_meter;
using super::chasing_boss;

struct hud : ::testing::Test {
    world w{game_assets(), game::game_catalogue(), 1};
    std::string text(const char* name) {
        auto e = w.find(name);
        return e ? e->ui_text() : "(gone)";
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.frame(1.0f / 60);
    }
};

TEST_F(hud, the_story_count_follows_the_quota_and_cleared_shows_until_the_next_scene) {
    w.load_scene_now("start2");
    run(0.1);
    EXPECT_EQ(text("EnemiesLeft"), "Enemies left: 2");
    EXPECT_EQ(text("GameManager"), "");

    w.find("Ostrel")->get<patrol_enemy>()->TakeDamage(100000);
    run(0.5);
    EXPECT_EQ(text("EnemiesLeft"), "Enemies left: 1");
    EXPECT_EQ(text("GameManager"), "");

    w.find("Ostren")->get<patrol_enemy>()->TakeDamage(100000);
    run(1.0 / 60);
    EXPECT_EQ(text("EnemiesLeft"), "Enemies left: 0");
    EXPECT_EQ(text("GameManager"), "Cleared");
    run(0.9);  // the whole second before the load
    EXPECT_EQ(w.scene_name(), "start2");
    EXPECT_EQ(text("GameManager"), "Cleared");
    run(0.15);
    EXPECT_EQ(w.scene_name(), "level_02");
    run(1.0 / 60);
    EXPECT_EQ(text("EnemiesLeft"), "Enemies left: 2");
    EXPECT_EQ(text("GameManager"), "");
}

TEST_F(hud, defeated_shows_through_the_two_seconds_before_a_restart) {
    w.load_scene_now("level_02");
    run(0.1);
    w.find("Kairon")->get<solmer_blue>()->TakeDamage(100000);
    run(1.0 / 60);
    EXPECT_EQ(text("GameManager"), "Defeated");
    run(1.9);
    EXPECT_EQ(text("GameManager"), "Defeated");
    const double before = w.time();
    run(0.2);
    EXPECT_EQ(text("GameManager"), "");  // the scene started over
    EXPECT_GT(w.time(), before);
    EXPECT_EQ(text("EnemiesLeft"), "Enemies left: 2");
}

TEST_F(hud, a_duel_shows_cleared_after_the_boss_and_no_count) {
    w.load_scene_now("super_tarsk");
    run(0.1);
    EXPECT_EQ(text("GameManager"), "");
    auto boss = w.find_with_tag("enemy");
    boss->get<chasing_boss>()->TakeDamage(100000);
    run(0.5);
    EXPECT_EQ(text("GameManager"), "Cleared");
    EXPECT_EQ(text("EnemiesLeft"), "(gone)");
    run(1.5);  // Die 0.1 s after the blow, the load 2 s after that
    EXPECT_EQ(w.scene_name(), "super_tarsk");
    EXPECT_EQ(text("GameManager"), "Cleared");
    run(0.2);
    EXPECT_EQ(w.scene_name(), "super_ferroblack");
}

TEST_F(hud, the_charge_meter_fills_with_a_right_half_hold) {
    w.load_scene_now("super_tarsk");
    run(0.1);
    auto meter = w.find("ChargeMeter");
    ASSERT_TRUE(meter);
    EXPECT_FLOAT_EQ(meter->slider()->normalised(), 0);
    input_event touch;
    touch.what = input_event::kind::touch_began;
    touch.time = w.time() + 1.0 / 60;
    touch.x = 1100;
    touch.y = 200;
    w.feed().push(touch);
    run(0.4);
    const float part = meter->slider()->normalised();
    EXPECT_GT(part, 0.3f);
    EXPECT_LT(part, 0.7f);
    run(0.5);
    EXPECT_FLOAT_EQ(meter->slider()->normalised(), 1);  // charged: full until the next may start
}

}  // namespace
}  // namespace kairon::flow
