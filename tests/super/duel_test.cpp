#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim.h"
#include "super/chasing_boss.h"
#include "super_fixture.h"

namespace kairon::testing {
namespace {

// Runs a real scene through the simulator with an input script, and returns its trace.
std::vector<trace_line> simulate(const std::string& scene, const std::string& script,
                                 double seconds) {
    // One file per test: CTest runs the tests side by side.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string file =
        (std::filesystem::path(::testing::TempDir()) / (test + "_" + scene + ".txt")).string();
    std::ofstream(file) << script;
    app::sim_options o;
    o.assets_dir = assets_dir();
    o.scene = scene;
    o.input_file = file;
    o.seconds = seconds;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_sim(o, out, err), 0) << err.str();
    return parse_trace(out.str());
}

const trace_line* first(const std::vector<trace_line>& t, const std::string& kind,
                        const std::string& entity, const std::string& detail, double from = 0) {
    for (const auto& l : t)
        if (l.kind == kind && l.entity == entity && (detail.empty() || l.detail == detail) &&
            l.time >= from)
            return &l;
    return nullptr;
}

std::size_t count(const std::vector<trace_line>& t, const std::string& kind,
                  const std::string& entity, const std::string& detail, double to = 1e9) {
    std::size_t n = 0;
    for (const auto& l : t)
        if (l.kind == kind && l.entity == entity && l.detail == detail && l.time <= to) ++n;
    return n;
}

// Run in, then stand and strike: the boss comes into reach and is struck every 0.2 s.
const char* k_strike = "0 key down d\n0 key down space\n0.8 key up d\n";

// Run in and strike, stepping back for 0.2 s and in again for 0.1 s every half second: the
// last bosses hit too hard and too often to be outlasted standing still.
std::string strike_and_step_back(double seconds) {
    std::ostringstream s;
    s << k_strike;
    for (double t = 1.3; t < seconds; t += 0.5)
        s << t << " key down a\n"
          << t + 0.2 << " key up a\n"
          << t + 0.2 << " key down d\n"
          << t + 0.3 << " key up d\n";
    return s.str();
}

struct advance_case {
    const char* scene;
    const char* boss;
    std::string script;
    const char* next;
};

// The strikes it takes: the boss's health over what one strike takes off, both as the scene
// sets them up.
std::size_t strikes_to_defeat(const std::string& scene, const std::string& boss) {
    auto run = scene_run::named(scene);
    run->frames(1);
    const auto& b = run->get<super::chasing_boss>(boss);
    return static_cast<std::size_t>((b.current_health() + b.damage - 1) / b.damage);
}

TEST(super_duel, the_fighter_strikes_the_boss_down_and_the_next_scene_follows_2_s_later) {
    const advance_case cases[] = {
        {"super_tarsk", "Tarsk", k_strike, "super_ferroblack 1"},
        {"super_gundar", "Gundar", strike_and_step_back(30), "endgame 15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto t = simulate(c.scene, c.script, 30);
        const trace_line* dead = first(t, "anim", c.boss, "dead");
        ASSERT_NE(dead, nullptr);
        EXPECT_EQ(count(t, "sound", c.boss, "play 4", dead->time),
                  strikes_to_defeat(c.scene, c.boss));
        const trace_line* gone = first(t, "destroy", c.boss, "");
        const trace_line* boom = first(t, "spawn", "Explosion", "");
        ASSERT_NE(gone, nullptr);
        ASSERT_NE(boom, nullptr);
        EXPECT_NEAR(gone->time - dead->time, 0.1, 1.5 * k_frame);
        EXPECT_NEAR(boom->time, gone->time, 1e-9);
        const trace_line* next = first(t, "scene", "-", c.next);
        ASSERT_NE(next, nullptr);
        EXPECT_NEAR(next->time - gone->time, 2.0, 1.5 * k_frame);
        EXPECT_EQ(count(t, "scene", "-", c.next), 1u);
        for (const auto& l : t) EXPECT_NE(l.kind, "error") << l.detail;
    }
}

TEST(super_duel, a_fighter_who_stands_still_falls_explodes_a_second_later_and_the_scene_restarts) {
    const auto t = simulate("super_tarsk", "0 key down d\n0.8 key up d\n", 45);
    const trace_line* fatal = nullptr;  // the hit that leaves no health: the fighter logs it
    for (const auto& l : t)
        if (l.kind == "log" && l.entity == "Kairon" &&
            (l.detail == "0" || l.detail.front() == '-')) {
            fatal = &l;
            break;
        }
    ASSERT_NE(fatal, nullptr);
    const trace_line* boom = first(t, "spawn", "Explosion", "");
    const trace_line* gone = first(t, "destroy", "Kairon", "");
    ASSERT_NE(boom, nullptr);
    ASSERT_NE(gone, nullptr);
    EXPECT_NEAR(boom->time - fatal->time, 1.0, 1.5 * k_frame);
    EXPECT_NEAR(gone->time, boom->time, 1e-9);
    const trace_line* again = first(t, "scene", "-", "super_tarsk 0", gone->time);
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->time - gone->time, 2.0, 1.5 * k_frame);
    EXPECT_EQ(first(t, "destroy", "Tarsk", ""), nullptr);
}

}  // namespace
}  // namespace kairon::testing
