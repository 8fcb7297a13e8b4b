// The same scene, input script and seed give a byte-identical trace (with the end-of-run
// dump of every entity's place and speed): twice in one process, from the command line in
// two fresh processes, and across a record-and-replay round trip of a live session.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/trace.h"
#include "engine/input_script.h"
#include "engine/json_reader.h"
#include "engine/scene_loader.h"
#include "tests/reliability/support.h"

namespace kairon::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t k_seed = 7;

bool holds_game_manager(const entity_desc& d) {
    for (const auto& b : d.behaviours)
        if (b.type->name == "GameManager") return true;
    for (const auto& c : d.children)
        if (holds_game_manager(c)) return true;
    return false;
}

// The campaign scenes (each playable one holds a game manager); until they are authored,
// the engine's demo.
std::vector<std::string> scenes() {
    std::vector<std::string> out;
    try {
        (void)assets();
    } catch (const load_error&) {
        return {"demo"};  // the test then fails on the assets, saying why
    }
    const auto& lib = *assets().lib;
    for (const auto& name : scenes_with_content(lib)) {
        const auto& es = lib.scenes.at(name)->entities;
        if (std::any_of(es.begin(), es.end(), holds_game_manager)) out.push_back(name);
    }
    if (out.empty()) out.push_back("demo");
    return out;
}

std::string write_script(const std::vector<input_event>& events) {
    std::string out;
    for (const auto& e : events) out += format_input_event(e) + "\n";
    return out;
}

class determinism : public ::testing::TestWithParam<std::string> {
protected:
    double seconds() const { return GetParam() == "demo" ? 10 : 20; }
    run_options options() const {
        run_options o;
        o.seconds = seconds();
        o.seed = k_seed;
        o.dump = true;
        return o;
    }
    std::string run(const std::vector<input_event>& input) const {
        const auto& a = assets();
        return run_trace(*a.lib, a.types, *a.lib->scenes.at(GetParam()),
                         a.lib->project.build_index(GetParam()), input, options());
    }
};

TEST_P(determinism, same_trace_every_run_and_from_the_command_line) {
    const std::string script = write_script(busy_fighter(0, seconds()));
    const auto events = parse_input_script(script, "busy.txt");
    const std::string first = run(events);
    ASSERT_GT(split_lines(first).size(), 2u);
    EXPECT_EQ(run(events), first);

    const fs::path dir = fs::temp_directory_path() /
                         ("kairon-determinism-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::create_directories(dir);
    const fs::path input = dir / "busy.txt";
    std::ofstream(input) << script;
    const std::vector<std::string> argv{KAIRON_BINARY, "sim",
                                        "--assets",    KAIRON_SOURCE_ASSETS,
                                        "--scene",     GetParam(),
                                        "--input",     input.string(),
                                        "--seconds",   std::to_string(seconds()),
                                        "--seed",      std::to_string(k_seed),
                                        "--dump"};
    for (int i = 0; i < 2; ++i) {
        int status = 0;
        const std::string out = run_program(argv, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, first) << "kairon sim, run " << i + 1;
    }
    fs::remove_all(dir);
}

TEST_P(determinism, a_recorded_session_replays_exactly) {
    // A live session: input arrives between frames, and each event is stamped with the start
    // of the frame that reads it, as the front-end records it.
    const auto& a = assets();
    const auto pending = busy_fighter(0.0037, seconds());  // off the frame grid on purpose
    std::ostringstream live_trace;
    std::string recorded;
    {
        world w(*a.lib, a.types, k_seed);
        app::trace_writer trace(w, live_trace, false);
        w.add_observer(&trace);
        w.load_scene_now(*a.lib->scenes.at(GetParam()), a.lib->project.build_index(GetParam()));
        const double dt = 1.0 / 60.0;
        const auto frames = static_cast<std::uint64_t>(std::llround(seconds() / dt));
        std::size_t next = 0;
        for (std::uint64_t i = 0; i < frames; ++i) {
            const double frame_start = i == 0 ? 0.0 : w.time() + dt;
            for (; next < pending.size() && pending[next].time <= frame_start; ++next) {
                input_event e = pending[next];
                e.time = frame_start;
                w.feed().push(e);
                recorded += format_input_event(e) + "\n";
            }
            w.frame(static_cast<float>(dt));
        }
        trace.end(frames);
        trace.dump();
        w.remove_observer(&trace);
    }
    const auto replayed_events = parse_input_script(recorded, "recorded.txt");
    EXPECT_EQ(run(replayed_events), live_trace.str());
    EXPECT_EQ(write_script(replayed_events), recorded)
        << "a replay recorded again would be another file";
}

// Writes every change of what the game reads from input, so a replay that differed in any
// key, touch phase, position, touch time or joystick value in any frame would show.
struct input_echo : behaviour {
    static void describe(type_builder<input_echo>&) {}
    void on_frame() override {
        const input_state& in = world().input();
        std::ostringstream s;
        for (const auto& k : in.keys()) s << k << ' ';
        s << "| ";
        for (const auto& t : in.touches())
            s << t.id << ':' << static_cast<int>(t.phase) << ':' << t.position.x << ','
              << t.position.y << ':' << t.delta_time << ' ';
        s << "| " << in.joystick_x() << ',' << in.joystick_y() << " | " << in.screen_width() << 'x'
          << in.screen_height();
        if (s.str() != m_last) log(m_last = s.str());
    }
    std::string m_last;
};

TEST(determinism_of_input, a_recorded_session_replays_every_input_change) {
    catalogue types;
    types.add<input_echo>("input_echo");
    asset_library lib;
    lib.project = load_project(KAIRON_TEST_DATA "/reliability/project.json");
    const auto scene =
        parse_scene(R"({"entities": [{"name": "Echo", "behaviours": [{"type": "input_echo"}]}]})",
                    "echo.json", "echo", lib, types);
    const auto pending = busy_fighter(0.0037, 30);
    const double dt = 1.0 / 60.0;
    std::ostringstream live_trace;
    std::string recorded;
    {
        world w(lib, types, k_seed);
        app::trace_writer trace(w, live_trace, false);
        w.add_observer(&trace);
        w.load_scene_now(*scene, -1);
        std::size_t next = 0;
        for (int i = 0; i < 1800; ++i) {
            const double frame_start = i == 0 ? 0.0 : w.time() + dt;
            for (; next < pending.size() && pending[next].time <= frame_start; ++next) {
                input_event e = pending[next];
                e.time = frame_start;
                w.feed().push(e);
                recorded += format_input_event(e) + "\n";
            }
            w.frame(static_cast<float>(dt));
        }
        trace.end(1800);
        w.remove_observer(&trace);
    }
    run_options o;
    o.seconds = 30;
    o.seed = k_seed;
    const std::string replayed =
        run_trace(lib, types, *scene, -1, parse_input_script(recorded, "recorded.txt"), o);
    EXPECT_GT(split_lines(replayed).size(), 100u);
    EXPECT_EQ(replayed, live_trace.str());
}

std::string test_name(const ::testing::TestParamInfo<std::string>& p) {
    std::string n = p.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(campaign, determinism, ::testing::ValuesIn(scenes()), test_name);

}  // namespace
}  // namespace kairon::testing

namespace kairon::testing {
namespace {

// The soak's input comes a minute at a time: stretch after stretch, the same events in the
// same order as the whole script made at once (a cycle that straddles two stretches too).
TEST(busy_fighter_input, given_in_stretches_is_the_whole_script) {
    const auto whole = busy_fighter(0.0037, 600);
    busy_fighter_input feed(0.0037);
    std::vector<std::string> pieces;
    for (double to = 7.3; pieces.size() < whole.size() && to < 700; to += 7.3)
        for (const auto& e : feed.until(std::min(to, 600.0)))
            pieces.push_back(format_input_event(e));
    std::vector<std::string> all;
    for (const auto& e : whole) all.push_back(format_input_event(e));
    EXPECT_EQ(pieces, all);
}

}  // namespace
}  // namespace kairon::testing
