// The blue-form fighter: firing, the physics-step movement and ground test, contact damage and
// the jump block, and dying at once.
#include "story/solmer_blue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

// Drives a blue-form fighter through scripted input or direct calls, then judges it by the
// recorded trace and the live entities. A test builds an arena from JSON snippets, feeds timed
// key, touch or joystick events, advances the world to a chosen time and counts trace lines such
// as shots, sounds, logs and scene loads. Direct hits go through as_event, so they run as an event
// of the fighter's entity. Lookups by name need the fighter alive, so positions are read before a
// lethal hit, and the entity is looked up again after a reload.
class solmer_blue_test : public story_fixture {
protected:
    // Game manager with `health`, HUD, a long floor and the fighter standing on it at x = 0.
    std::unique_ptr<test_world> arena(int health = 100, const std::string& extra = "") {
        // The comma before `extra` is added just when there is something to append, because a
        // trailing comma would spoil the JSON array. The start height of 0.81 puts the bottom of
        // the 1.6-high box 0.01 above the floor top at 0.
        return make(manager(health) + "," + hud() + "," + floor_box("Floor", -20, 20, 0) + "," +
                    fighter(0, 0.81f) + (extra.empty() ? "" : "," + extra));
    }
    static story::solmer_blue& blue(test_world& t) {
        return *t.w.find("Kairon")->get<story::solmer_blue>();
    }
    static void hit(test_world& t, int damage) {
        // Finds the fighter anew on each call and dereferences it unchecked, so it must still
        // exist. The damage is applied immediately, between frames.
        as_event(t.w, *t.w.find("Kairon"), [&] { blue(t).TakeDamage(damage); });
    }
};

TEST_F(solmer_blue_test, holding_space_fires_about_every_tenth_of_a_second_alternating_states) {
    auto t = arena();
    feed(t->w, "0.00 key down space\n");
    t->until(1.0);
    const std::vector<double> shots = times_of(t->rec, "spawn Bolt bolt");
    // Even at the widest spacing allowed below, about 0.119 s, one second has room for eight
    // shots.
    ASSERT_GE(shots.size(), 8u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        // The next shot leaves on the first frame after ResetAttack, 0.1 s after the last one.
        EXPECT_GT(shots[i] - shots[i - 1], 0.1 - 2e-3);
        EXPECT_LT(shots[i] - shots[i - 1], 0.1 + 1.0 / 60 + 2e-3);
    }
    std::vector<std::string> states;
    // Idle and run states land in the same trace, so the prefix picks out the firing states. Equal
    // sizes then prove that a shot shows one firing state, no more and no less.
    for (const auto& s : details(t->rec, "anim", "Kairon"))
        if (s.rfind("magia_", 0) == 0) states.push_back(s);
    ASSERT_EQ(states.size(), shots.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i], i % 2 ? "magia_right" : "magia_left") << i;
}

TEST_F(solmer_blue_test, shots_leave_from_the_fire_point_the_way_the_fighter_faces) {
    auto t = arena();
    // The fighter has been running left for 0.3 s when firing starts, so the first bolt already
    // leaves with the turned facing.
    feed(t->w, "0.00 key down a\n0.30 key down space\n");
    t->until(0.5);
    ref<entity> bolt = t->w.find("Bolt");
    ASSERT_TRUE(bolt);
    EXPECT_FLOAT_EQ(bolt->rotation().y, -180);
    EXPECT_LT(bolt->body()->velocity().x, -19.9f);
    EXPECT_LT(bolt->position().x, t->w.find("Kairon")->position().x);
}

// Touches on the right half of the screen hold fire; the left half belongs to the joystick.
TEST_F(solmer_blue_test, right_half_touches_hold_fire) {
    struct fire_case {
        const char* what;
        const char* script;
        bool fires_early;  // a shot within the first 0.4 s
        bool fires_late;   // a shot between 0.8 s and 1.0 s
    };
    // Half of 1920 is 960, and a touch at exactly 960 does not fire, so the comparison is strict.
    // With width 1921 the half is still 960 and 960.5 passes. A move changes nothing: firing
    // begins with a touch that begins on the right, and stops with one that ends there. That is
    // why the last case still fires after its touch has ended on the left.
    const fire_case cases[] = {
        {"began on the right half", "0 screen 1920 1080\n0 touch began 1 1500 500\n", true, true},
        {"began on the left half", "0 screen 1920 1080\n0 touch began 1 300 500\n", false, false},
        {"began exactly at half the width", "0 screen 1920 1080\n0 touch began 1 960 500\n", false,
         false},
        {"odd width: the half is rounded down", "0 screen 1921 1080\n0 touch began 1 960.5 500\n",
         true, true},
        {"moved into the right half",
         "0 screen 1920 1080\n0 touch began 1 300 500\n0.1 touch moved 1 1500 500\n", false, false},
        {"ended on the right half",
         "0 screen 1920 1080\n0 touch began 1 1500 500\n0.5 touch ended 1 1500 500\n", true, false},
        {"ended after moving to the left half",
         "0 screen 1920 1080\n0 touch began 1 1500 500\n0.4 touch moved 1 300 500\n0.5 touch ended "
         "1 300 500\n",
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = arena();
        feed(t->w, c.script);
        t->until(1.0);
        bool early = false, late = false;
        // Shots from 0.4 s up to 0.8 s count for neither flag. This gives the touches that end at
        // 0.5 s time to take effect before the late window opens.
        for (double s : times_of(t->rec, "spawn Bolt bolt")) {
            early = early || s < 0.4;
            late = late || s >= 0.8;
        }
        EXPECT_EQ(early, c.fires_early);
        EXPECT_EQ(late, c.fires_late);
    }
}

TEST_F(solmer_blue_test, joystick_thresholds) {
    struct stick_case {
        float x, y;
        float vx;  // horizontal velocity after a few steps
        bool jumps;
    };
    // Both thresholds include their own value: 0.2 runs and 0.19 does not, 0.5 jumps and 0.49 does
    // not. The run speed is the full 5 even at the smallest accepted tilt, so the stick works as a
    // switch and does not scale the speed.
    const stick_case cases[] = {
        {0.2f, 0, 5, false},   {0.19f, 0, 0, false}, {-0.2f, 0, -5, false},
        {-0.19f, 0, 0, false}, {0, 0.5f, 0, true},   {0, 0.49f, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "joystick " << c.x << " " << c.y);
        auto t = arena();
        feed(t->w, "0.1 joystick " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
        t->until(0.2);
        EXPECT_FLOAT_EQ(t->w.find("Kairon")->body()->velocity().x, c.vx);
        EXPECT_EQ(count_of(t->rec, "sound Kairon play 0"), c.jumps ? 1u : 0u);
    }
}

// Records where the fighter is when it first shows "jump" (inside the physics step, before the
// world moves it).
class airborne_watch : public world_observer {
public:
    void on_anim(const entity& e, std::string_view state) override {
        // The `seen` flag keeps the first airborne position; later jump states must not overwrite
        // it.
        if (e.name() == "Kairon" && state == "jump" && !seen) {
            seen = true;
            x = e.position().x;
        }
    }
    bool seen = false;
    float x = 0;
};

TEST_F(solmer_blue_test, walking_off_a_ledge_shows_jump_at_once_and_turns_in_the_air) {
    auto t = make(manager(100) + "," + hud() + "," + floor_box("Ledge", -10, 0, 0) + "," +
                  fighter(-2, 0.81f));
    airborne_watch watch;
    t->w.add_observer(&watch);
    feed(t->w, "0.00 key down d\n");
    while (!watch.seen && t->w.time() < 2) t->w.frame(1.0f / 60);
    ASSERT_TRUE(watch.seen);
    // The ground test is a line straight down from the centre: the first step with the centre
    // past the edge is airborne, even while the box still rests on the corner.
    EXPECT_GT(watch.x, 0);
    // A step moves the fighter 5 * 0.02 = 0.1 units, so taking one step back from the recorded x
    // must land on or before the edge at 0. A larger x would mean that an airborne step had passed
    // unnoticed.
    EXPECT_LE(watch.x - 5 * 0.02f, 0.001f);
    // The watch is a local declared after the world and is destroyed first, so it has to be
    // unregistered while both still exist.
    t->w.remove_observer(&watch);

    t->frames(15);  // well clear of the ledge, falling
    // Passing the current time as the offset makes the script's 0 mean now. Releasing d along with
    // pressing a leaves a single direction held.
    feed(t->w, "0 key up d\n0 key down a\n", t->w.time());
    t->frames(6);
    ref<entity> k = t->w.find("Kairon");
    EXPECT_FLOAT_EQ(k->rotation().y, -180) << "the rotation follows the run direction in the air";
    EXPECT_FLOAT_EQ(k->body()->velocity().x, -5);
    EXPECT_LT(k->body()->velocity().y, 0);
}

TEST_F(solmer_blue_test, jumps_only_from_the_ground) {
    auto t = arena();
    feed(t->w, "0.1 key down up\n0.9 key up up\n");
    float highest = 0;
    // Take-off at about 0.1 s with speed 10 against gravity 20 gives about 2 * 10 / 20 = 1 s in
    // the air. The loop ends at 0.9 s, before the landing, so a second jump sound could only come
    // from a jump in mid-air.
    while (t->w.time() < 0.9) {
        t->w.frame(1.0f / 60);
        highest = std::max(highest, t->w.find("Kairon")->body()->velocity().y);
    }
    EXPECT_NEAR(highest, 10, 20 * 0.02f)
        << "the take-off speed is the jump field, less at most one step of gravity";
    EXPECT_EQ(count_of(t->rec, "sound Kairon play 0"), 1u)
        << "holding up in the air does not jump again";
}

// Solid contact costs the fighter `damage` for the four enemy tags only, exactly as spelled.
TEST_F(solmer_blue_test, contact_with_enemy_tags_costs_damage) {
    struct tag_case {
        const char* tag;
        bool hurts;
    };
    // The near misses differ from a harmful tag only in the case of the first letter, which shows
    // that the match is case-sensitive.
    const tag_case cases[] = {{"Ostrel", true}, {"Ostren", true},    {"Nesmir", true},
                              {"enemy", true},  {"Untagged", false}, {"ostrel", false},
                              {"Enemy", false}, {"Player", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The block's left face is at x = 1 and the fighter's half width is 0.4, so they touch
        // with the fighter at x = 0.6, after roughly 0.12 s of running at speed 5.
        auto t = arena(100, block("Foe", c.tag, 1.5f, 0.8f, 1, 1.6f));
        feed(t->w, "0.00 key down d\n");
        t->until(0.6);
        if (c.hurts) {
            // Comparing the whole list also proves that leaning on the block until 0.6 s costs
            // nothing more: 100 - 20 = 80 is logged once.
            EXPECT_EQ(details(t->rec, "log", "Kairon"), std::vector<std::string>{"80"});
            EXPECT_EQ(count_of(t->rec, "anim Kairon hurt"), 1u);
            EXPECT_EQ(count_of(t->rec, "sound Kairon play 1"), 1u);
            EXPECT_FLOAT_EQ(t->w.find("HealthBar")->slider()->value(), 80);
        } else {
            EXPECT_TRUE(details(t->rec, "log", "Kairon").empty());
        }
    }
}

TEST_F(solmer_blue_test,
       a_hit_freezes_the_controls_for_0_2_s_and_a_contact_blocks_jumps_for_0_3_s) {
    auto t = arena(100, block("Foe", "enemy", 1.5f, 0.8f, 1, 1.6f));
    feed(t->w, "0.00 key down d\n0.00 key down space\n");
    while (count_of(t->rec, "anim Kairon hurt") == 0 && t->w.time() < 1) t->w.frame(1.0f / 60);
    ASSERT_EQ(count_of(t->rec, "anim Kairon hurt"), 1u);
    // This local time hides the fixture's helper of the same name for the rest of the test.
    const double hit = times_of(t->rec, "anim Kairon hurt").front();
    // Up goes down at 0.25 s, after the 0.2 s freeze has ended but before the 0.3 s contact block
    // has. A jump that waited for the freeze alone would come too early for the check below.
    feed(t->w, "0.25 key down up\n", hit);
    const std::size_t shots_before = count_of(t->rec, "spawn Bolt bolt");
    // Stopping at 0.18 s stays inside the 0.2 s freeze by about a frame. Both d and space are
    // still held, so the lack of motion and shots comes from the hit.
    t->until(hit + 0.18);
    EXPECT_EQ(count_of(t->rec, "spawn Bolt bolt"), shots_before) << "no firing while hurt";
    EXPECT_EQ(t->w.find("Kairon")->body()->velocity().x, 0)
        << "the hit stopped the run and the step does nothing";
    t->until(hit + 0.5);
    const std::vector<double> jumps = times_of(t->rec, "sound Kairon play 0");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_GE(jumps[0], hit + 0.3 - 1e-6)
        << "up was held from 0.25 s, but the contact blocked jumps until 0.3 s";
    EXPECT_LT(jumps[0], hit + 0.3 + 0.05);
    EXPECT_GT(count_of(t->rec, "spawn Bolt bolt"), shots_before) << "firing resumes after 0.2 s";
}

// A trigger the fighter stands in, tagged like an enemy's shot or sensor, blocks its jumps
// for 0.3 s from the overlap, as a solid contact does, and costs nothing; any other tag blocks
// nothing. "up" is held from 0.1 s; the overlap begins in the first physics step, at 0.02 s.
TEST_F(solmer_blue_test, an_enemy_tagged_trigger_blocks_jumps_for_0_3_s) {
    struct tag_case {
        const char* tag;
        double jump;  // the first jump's time
    };
    const tag_case cases[] = {{"Ostrel", 0.32},  {"Nesmir", 0.32}, {"enemy", 0.32},
                              {"Untagged", 0.1}, {"ostrel", 0.1},  {"Player", 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        auto t = arena(100, std::string(R"({"name": "Zone", "tag": ")") + c.tag +
                                R"(", "layer": "Enemy", "position": [0, 0.8],
                                "colliders": [{"shape": "box", "size": [1, 1.6], "trigger": true}]})");
        feed(t->w, "0.1 key down up\n");
        t->until(0.6);
        const std::vector<double> jumps = times_of(t->rec, "sound Kairon play 0");
        ASSERT_EQ(jumps.size(), 1u);
        EXPECT_NEAR(jumps[0], c.jump, 1e-6) << "in the physics step due then";
        EXPECT_TRUE(details(t->rec, "log", "Kairon").empty()) << "a trigger does no damage";
    }
}

// Death is immediate: the explosion at the ground check, the fighter gone at the end of that
// frame, the scene loaded again 2 s later.
TEST_F(solmer_blue_test, dies_on_the_hit_that_takes_health_to_zero_or_below) {
    struct death_case {
        int health;
        int fatal_hit;  // of 20 each
    };
    // With 20 per hit, 100 reaches exactly 0 on the fifth and 21 goes to 1 and then -19. Starting
    // at 0 does not kill by itself; the first hit does.
    const death_case cases[] = {{100, 5}, {0, 1}, {20, 1}, {21, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "health " << c.health);
        auto t = arena(c.health);
        t->frames(2);
        for (int i = 1; i < c.fatal_hit; ++i) hit(*t, 20);
        t->frames(1);
        EXPECT_EQ(count_of(t->rec, "spawn Boom boom"), 0u);
        // Copied before the lethal hit, since the fighter and its children do not outlast the next
        // frame.
        const vec3 ground = t->w.find("Kairon/GroundCheck")->position();
        hit(*t, 20);
        // No frame has run since the hit, so the explosion must be spawned inside the damage call
        // itself.
        ASSERT_EQ(count_of(t->rec, "spawn Boom boom"), 1u);
        const vec3 boom = t->w.find("Boom")->position();
        EXPECT_FLOAT_EQ(boom.x, ground.x);
        EXPECT_FLOAT_EQ(boom.y, ground.y);
        const double died = t->w.time();
        t->frames(1);
        EXPECT_FALSE(t->w.find("Kairon"));
        t->until(died + 2.1);
        const std::vector<double> loads = times_of(t->rec, "scene - start2 0");
        // The first entry is the load done by make, the second is the restart.
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_NEAR(loads[1], died + 2, 2e-3);
        EXPECT_TRUE(t->w.find("Kairon")) << "the scene started over";
    }
}

TEST_F(solmer_blue_test, a_fall_detector_kills_at_any_health) {
    // The trigger spans x from -7 to 13 with its top at y = -5, so a fighter walking off the edge
    // at 0 falls into it. The Detector layer ignores only Enemy, which leaves contact with the
    // player active.
    auto t =
        make(manager(100000) + "," + hud() + "," + floor_box("Ledge", -10, 0, 0) + "," +
             fighter(-1, 0.81f) +
             R"(, {"name": "Pit", "tag": "fallDetector", "layer": "Detector", "position": [3, -6],
                       "colliders": [{"shape": "box", "size": [20, 2], "trigger": true}]})");
    feed(t->w, "0.00 key down d\n");
    t->until(3);
    ASSERT_EQ(count_of(t->rec, "spawn Boom boom"), 1u);
    const double died = times_of(t->rec, "spawn Boom boom").front();
    EXPECT_TRUE(details(t->rec, "log", "Kairon").empty()) << "no damage was taken";
    const std::vector<double> loads = times_of(t->rec, "scene - start2 0");
    ASSERT_EQ(loads.size(), 2u) << "the first load and the restart";
    // The tolerance is a frame wider than in the test of lethal hits, because this death happens
    // while a frame is running and not between two frames.
    EXPECT_NEAR(loads[1], died + 2, 1.0 / 60 + 2e-3);
}

// A hit holds the running fighter in place for 0.2 s, then it runs on with the key still
// held.
TEST_F(solmer_blue_test, a_hit_stops_the_run_for_0_2_s) {
    auto t = arena();
    feed(t->w, "0.00 key down d\n");
    t->until(0.5);
    hit(*t, 20);
    const double hit_at = t->w.time();
    float x = t->w.find("Kairon")->position().x;
    double moved_at = -1;
    while (t->w.time() < hit_at + 1 && moved_at < 0) {
        t->frames(1);
        const float now = t->w.find("Kairon")->position().x;
        if (now > x + 1e-3f) moved_at = t->w.time();
        x = now;
    }
    ASSERT_GE(moved_at, 0) << "it runs again";
    // ResetDamage at 0.2 s; the run moves the body at the physics steps that follow it.
    EXPECT_GT(moved_at - hit_at, 0.2);
    EXPECT_LT(moved_at - hit_at, 0.25);
}

// A lethal hit and a fall in the same frame: the fighter explodes and reports once.
TEST_F(solmer_blue_test, dies_once_when_two_deaths_land_in_one_frame) {
    auto t = arena(20);
    t->frames(1);
    // Both deaths must share one event, because the entity is removed when the frame ends. A
    // second death that got through would add another explosion and another pending restart.
    as_event(t->w, *t->w.find("Kairon"), [&] {
        blue(*t).TakeDamage(20);
        blue(*t).Die();
    });
    EXPECT_EQ(count_of(t->rec, "spawn Boom boom"), 1u);
    EXPECT_EQ(t->w.pending_calls(), 2u) << "one restart, and the hit's ResetDamage";
}

}  // namespace
}  // namespace kairon::testing
