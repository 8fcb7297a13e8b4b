#include "super/kairon_super.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "super_fixture.h"

namespace kairon::testing {
namespace {

using super::kairon_super;

// Someone for the fighter to face: an "enemy" far to the right, with nothing to collide with.
const std::string k_far_enemy = R"({"name": "Dummy", "tag": "enemy", "position": [40, 1]})";

std::unique_ptr<scene_run> settled_fighter(const std::string& extra = k_far_enemy,
                                           int health_super = 1000) {
    auto run = scene_run::from_text(fighter_scene(extra, 0, health_super));
    run->seconds(0.5);  // lands and stands
    return run;
}

// A strike sounds audio1 and then its own sound (audio1, 2 or 3): two lines per strike.
std::size_t strikes(const scene_run& run, double from, double to = 1e9) {
    std::size_t n = 0;
    for (const auto& l : run.lines("sound", "Kairon", "", from))
        if (l.time < to && (l.detail == "play 0" || l.detail == "play 1" || l.detail == "play 2"))
            ++n;
    return n / 2;
}

struct joystick_case {
    const char* name;
    float horizontal, vertical;
    float velocity_x;  // in units of the fighter's speed
    bool jumps;
};

TEST(kairon_super, joystick_thresholds) {
    const joystick_case cases[] = {
        {"0.2 runs right", 0.2f, 0, 1, false},    {"0.19 stands", 0.19f, 0, 0, false},
        {"-0.2 runs left", -0.2f, 0, -1, false},  {"-0.19 stands", -0.19f, 0, 0, false},
        {"vertical 0.5 jumps", 0, 0.5f, 0, true}, {"vertical 0.49 stays down", 0, 0.49f, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = settled_fighter();
        run->input("0 joystick " + std::to_string(c.horizontal) + " " + std::to_string(c.vertical));
        run->frames(1);
        const vec2 v = run->find("Kairon")->body()->velocity();
        EXPECT_FLOAT_EQ(v.x, c.velocity_x * 10);  // the template's speed
        if (c.jumps)
            EXPECT_FLOAT_EQ(v.y, 11);  // the template's jump
        else
            EXPECT_LT(std::fabs(v.y), 1.0f);
        EXPECT_EQ(run->lines("anim", "Kairon", "jump").size(), c.jumps ? 1u : 0u);
    }
}

// What scene data starts from (the fighter's template sets speed, jump and distance).
TEST(kairon_super, tunable_defaults) {
    const kairon_super f;
    EXPECT_EQ(f.distance, 1.0f);
    EXPECT_EQ(f.speed, 16.0f);
    EXPECT_EQ(f.jump, 9.0f);
    EXPECT_EQ(f.damage, 20);
}

TEST(kairon_super, runs_toward_the_boss_and_backs_away_still_facing_it) {
    auto run = settled_fighter();
    run->input("0 key down d\n0.2 key up d\n0.2 key down a");
    run->seconds(0.1);
    EXPECT_EQ(run->lines("anim", "Kairon").back().detail, "running");
    run->seconds(0.3);
    EXPECT_EQ(run->lines("anim", "Kairon").back().detail, "runback");
    EXPECT_EQ(run->find("Kairon")->rotation().y, 0.0f);
    EXPECT_LT(run->find("Kairon")->body()->velocity().x, 0.0f);
}

TEST(kairon_super, a_short_tap_on_the_right_half_strikes_once_and_does_not_charge) {
    auto run = settled_fighter();
    const double t0 = run->now();
    run->input("0 touch began 1 1500 540\n0.1 touch ended 1 1500 540");
    run->seconds(1.5);
    EXPECT_EQ(strikes(*run, t0), 1u);
    EXPECT_TRUE(run->lines("log", "Kairon", "holding").empty());
    EXPECT_FALSE(run->find("Kairon/AttackHitBox")->active());
}

TEST(kairon_super,
     a_touch_dragged_to_the_left_half_leaves_the_strikes_going_until_one_ends_on_the_right) {
    auto run = settled_fighter();
    run->input(
        "0.0 touch began 1 1500 540\n"
        "0.1 touch moved 1 400 540\n"
        "0.2 touch ended 1 400 540\n"
        "2.0 touch began 2 1500 540\n"
        "2.05 touch ended 2 1500 540\n");
    const double t0 = run->now();
    run->seconds(3.0);
    EXPECT_GE(strikes(*run, t0 + 1.0, t0 + 2.0), 4u);  // long after the finger went
    EXPECT_EQ(strikes(*run, t0 + 2.4), 0u);            // a touch ended on the right stops them
}

struct charge_case {
    const char* name;
    const char* script;
    double holding_at;  // seconds after the script starts, to the frame
};

// The charge adds the time of the frame's first touch (index 0) once per right-half touch,
// and only that first touch lifting resets it. A touch counts 0 s in the frame it begins, so
// the finger held first makes the charge one frame quicker than the right-half finger would.
TEST(kairon_super, the_charge_follows_the_frames_first_touch) {
    const charge_case cases[] = {
        {"one right-half touch", "0.5 touch began 1 1500 540", 1.317},
        {"two right-half touches count twice",
         "0.5 touch began 1 1500 540\n0.5 touch began 2 1600 540", 0.917},
        {"lifting a second finger keeps the charge",
         "0.2 touch began 1 300 300\n0.5 touch began 2 1500 540\n0.9 touch ended 2 1500 540\n"
         "1.2 touch began 3 1500 540",
         1.583},
        {"lifting the first finger resets it",
         "0.2 touch began 1 300 300\n0.5 touch began 2 1500 540\n0.9 touch ended 1 300 300", 1.717},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = settled_fighter();
        const double t0 = run->now() + k_frame;
        run->input(c.script);
        run->seconds(2.5);
        const auto holding = run->lines("log", "Kairon", "holding");
        ASSERT_FALSE(holding.empty());
        EXPECT_NEAR(holding.front().time - t0, c.holding_at, 0.005);
    }
}

// Every strike plays audio1, then draws one of four states, each with its own sound:
// attack1 audio1 again, attack2 audio2, attack3 and attack4 audio3.
TEST(kairon_super, a_strike_draws_one_of_four_states_each_with_its_sound) {
    auto run = settled_fighter();
    auto& fighter = run->get<kairon_super>("Kairon");
    std::map<std::string, std::set<std::string>> sounds_of;
    for (int i = 0; i < 60; ++i) {
        const std::size_t before = run->lines("sound", "Kairon").size();
        fighter.attack_player();
        const auto sounds = run->lines("sound", "Kairon");
        ASSERT_EQ(sounds.size(), before + 2);
        EXPECT_EQ(sounds[before].detail, "play 0");
        sounds_of[run->find("Kairon")->animator()->current()].insert(sounds[before + 1].detail);
        run->frames(13);  // the strike is over
    }
    const std::map<std::string, std::set<std::string>> expected = {{"attack1", {"play 0"}},
                                                                   {"attack2", {"play 1"}},
                                                                   {"attack3", {"play 2"}},
                                                                   {"attack4", {"play 2"}}};
    EXPECT_EQ(sounds_of, expected);
}

TEST(kairon_super, a_held_touch_strikes_then_charges_and_fires_every_2_6_seconds) {
    auto run = settled_fighter();
    const double t0 = run->now() + k_frame;
    run->input("0 touch began 1 1500 540");
    run->seconds(6.0);
    const auto holding = run->lines("log", "Kairon", "holding");
    const auto shots = run->lines("spawn", "EnergyBall");
    ASSERT_GE(holding.size(), 2u);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_NEAR(holding[0].time - t0, 0.8, 2 * k_frame);
    EXPECT_NEAR(shots[0].time - holding[0].time, 0.6, 1.5 * k_frame);
    EXPECT_NEAR(holding[1].time - holding[0].time, 2.6, 1.5 * k_frame);
    EXPECT_NEAR(shots[1].time - shots[0].time, 2.6, 1.5 * k_frame);
    EXPECT_GE(strikes(*run, t0, holding[0].time), 3u);
    EXPECT_EQ(strikes(*run, holding[0].time + 0.25), 0u);  // a completed charge stops the strikes
    EXPECT_FALSE(run->lines("anim", "Kairon", "magia").empty());
}

TEST(kairon_super, a_hit_costs_its_damage_pushes_back_and_freezes_the_controls_for_0_2_s) {
    auto run = settled_fighter();
    auto& fighter = run->get<kairon_super>("Kairon");
    run->input("0 key down d");
    run->frames(3);
    const float x = run->find("Kairon")->position().x;
    fighter.TakeDamage(20);
    EXPECT_FLOAT_EQ(run->find("Kairon")->position().x, x - 9 * run->world().delta_time());
    EXPECT_EQ(fighter.current_health(), 980);
    EXPECT_FLOAT_EQ(run->find("PlayerBar")->slider()->value(), 980);
    EXPECT_EQ(run->lines("log", "Kairon", "980").size(), 1u);
    EXPECT_EQ(run->lines("vibrate").size(), 1u);
    EXPECT_EQ(run->lines("sound", "Kairon", "play 4").size(), 1u);
    EXPECT_EQ(run->find("Kairon")->body()->velocity().x, 0.0f);

    run->seconds(0.15);  // "d" is still held, but the fighter is frozen
    EXPECT_EQ(run->find("Kairon")->body()->velocity().x, 0.0f);
    run->seconds(0.1);
    EXPECT_FLOAT_EQ(run->find("Kairon")->body()->velocity().x, fighter.speed);
}

TEST(kairon_super,
     two_lethal_hits_in_one_frame_explode_once_and_restart_the_scene_two_seconds_later) {
    auto run = settled_fighter(k_far_enemy, 40);
    auto& fighter = run->get<kairon_super>("Kairon");
    const double hit = run->now();
    fighter.TakeDamage(40);
    fighter.TakeDamage(40);
    EXPECT_FLOAT_EQ(run->find("PlayerBar")->slider()->value(), 0);
    run->seconds(3.2);
    const auto explosions = run->lines("spawn", "Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_NEAR(explosions[0].time - hit, 1.0, 1.5 * k_frame);
    ASSERT_EQ(run->lines("destroy", "Kairon").size(), 1u);
    const auto reloads = run->lines("scene", "-", run->scene_name() + " -1", hit);
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_NEAR(reloads[0].time - explosions[0].time, 2.0, 1.5 * k_frame);
}

TEST(kairon_super, a_contact_with_the_boss_keeps_it_from_jumping_for_0_3_s) {
    // A wall tagged "enemy" right beside the fighter: contact at once.
    auto run = scene_run::from_text(fighter_scene(
        R"({"name": "Wall", "tag": "enemy", "position": [0.98, 2], "colliders": [{"shape": "box", "size": [1, 4]}]})"));
    run->input("0 key down up");
    run->seconds(1.0);
    const auto jumps = run->lines("anim", "Kairon", "jump");
    ASSERT_FALSE(jumps.empty());
    EXPECT_NEAR(jumps[0].time, 0.3, 2 * k_frame);
}

TEST(kairon_super,
     without_an_enemy_it_stops_starting_there_keeping_its_hit_box_and_the_bars_maximum) {
    auto run = scene_run::from_text(fighter_scene("", 0, 500));
    run->frames(2);
    const auto errors = run->lines("error", "Kairon");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].detail.find("kairon_super.target"), std::string::npos);
    EXPECT_TRUE(run->find("Kairon/AttackHitBox")->active());
    EXPECT_FLOAT_EQ(run->find("PlayerBar")->slider()->maximum(), 1000);
    EXPECT_EQ(run->get<kairon_super>("Kairon").current_health(), 2000);
}

}  // namespace
}  // namespace kairon::testing
