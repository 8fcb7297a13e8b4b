// Best times and best runs: a time is kept only when it improves; a run is kept only when a
// world started alone at its scene's start plays it to the same "Cleared"; a kept run replays
// in kairon sim to the same end; the ghost steps with the player across a restart and never
// changes the player's game; recordings from another build, and hostile files, are refused in
// one line.
#include "frontend/replay/best_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/build.h"
#include "app/sim.h"
#include "app/trace.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

using kairon::testing::game_assets;
namespace fs = std::filesystem;

constexpr float k_dt = 1.0f / 60.0f;

std::size_t lines(const std::string& s) {
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}
const std::string k_build = "kairon-test+0123456789abcdef";

TEST(best_time, is_kept_only_when_it_improves) {
    struct row {
        const char* what;
        std::int64_t offered;
        progress::offer verdict;
        std::int64_t kept;
    };
    // One scene, cleared in turn: the first clear is kept, a slower or equal one is not.
    const row rows[] = {{"first clear", 41230, progress::offer::first, 41230},
                        {"slower", 41231, progress::offer::not_better, 41230},
                        {"faster", 39990, progress::offer::better, 39990},
                        {"equal", 39990, progress::offer::not_better, 39990}};
    progress p;
    for (const row& r : rows) {
        EXPECT_EQ(p.offer_time("super_tarsk", r.offered), r.verdict) << r.what;
        EXPECT_EQ(p.best.at("super_tarsk"), r.kept) << r.what;
    }
    EXPECT_EQ(format_best(39990), "0:39.99");
    EXPECT_EQ(format_best(61005), "1:01.00");
}

// Runs in and holds the strike from `t`: the boss comes into reach and falls, and the scene is
// cleared on that try (the boss's own test pins how).
std::vector<input_event> run_in_and_strike(double t) {
    std::ostringstream text;
    text.precision(17);
    text << t << " key down d\n" << t << " key down space\n" << t + 0.8 << " key up d\n";
    return parse_input_script(text.str(), "strikes");
}

// The player's world as the session drives it: each event goes to the keeper and the world
// before the frame it is due in, and the keeper hears each frame's end.
struct player {
    world w{game_assets(), game::game_catalogue(), 1};
    std::ostringstream trace_text;
    app::trace_writer trace{w, trace_text, false};
    std::ostringstream err;
    progress prog;
    memory_storage store, runs;
    best_runs keeper{w,     k_build, prog, [this] { save_progress(store, prog, err); },
                     &runs, k_dt,    err};
    std::vector<input_event> script;
    std::size_t next = 0;
    int restarts = 0;
    std::optional<best_runs::clear> cleared;
    std::uint64_t restarted_at = 0, cleared_at = 0;  // the world's frame counts

    player() {
        w.add_observer(&trace);
        w.add_observer(&keeper);
    }
    ~player() {
        w.remove_observer(&keeper);
        w.remove_observer(&trace);
    }
    double next_frame_time() const { return w.frame_count() == 0 ? 0.0 : w.time() + k_dt; }
    void frame() {
        const double t = next_frame_time();
        for (; next < script.size() && script[next].time <= t + 1e-9; ++next) {
            keeper.feed(script[next]);
            w.feed().push(script[next]);
        }
        const std::uint64_t before = keeper.frames_in_scene();
        w.frame(k_dt);
        keeper.after_frame();
        if (keeper.frames_in_scene() < before && w.scene_name() == "super_tarsk") {
            ++restarts;
            restarted_at = w.frame_count();
        }
        if (keeper.last_clear() && !cleared) {
            cleared = keeper.last_clear();
            cleared_at = w.frame_count();
        }
    }
    // Until the scene is left or `seconds` have gone.
    void play(double seconds) {
        while (w.scene_name() == "super_tarsk" && w.time() < seconds) frame();
    }
};

// The kept run, named with this build and given `frames`, played by kairon sim.
std::string sim_of(std::string run, std::uint64_t frames) {
    const std::string build = app::load_game(file_source(KAIRON_SOURCE_ASSETS)).build;
    run.replace(run.find(k_build), k_build.size(), build);
    run.replace(run.find("\nframes "), std::string::npos,
                "\nframes " + std::to_string(frames) + "\n");
    const fs::path file = fs::temp_directory_path() / "kairon-best-run-test.txt";
    std::ofstream(file) << run;
    app::sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.input_file = file.string();
    o.seconds_given = o.seed_given = o.frame_time_given = false;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_sim(o, out, err), 0) << err.str();
    fs::remove(file);
    return out.str();
}

// The line of the first load of `scene` in a trace, less its time: "TIME\tscene\t-\tNAME".
std::string load_of(const std::string& trace, const std::string& scene) {
    const auto at = trace.find("\tscene\t-\t" + scene);
    if (at == std::string::npos) return "none";
    const auto from = trace.rfind('\n', at) + 1;
    return trace.substr(from, trace.find('\n', at) - from);
}

TEST(best_run, the_run_that_sets_a_best_is_kept_and_replays_to_its_clear) {
    player p;
    p.script = run_in_and_strike(0);
    p.w.load_scene_now("super_tarsk");
    p.play(30);
    ASSERT_EQ(p.w.scene_name(), "super_ferroblack") << p.err.str();
    ASSERT_TRUE(p.cleared.has_value());
    EXPECT_EQ(p.cleared->verdict, progress::offer::first);
    EXPECT_TRUE(p.cleared->run_kept) << p.err.str();
    EXPECT_EQ(p.prog.best.at("super_tarsk"), p.cleared->ms);
    std::ostringstream warn;
    EXPECT_EQ(load_progress(p.store, game_assets(), warn).best.at("super_tarsk"), p.cleared->ms)
        << "saved with the progress at once";
    EXPECT_EQ(p.err.str(), "");

    // Alone in kairon sim, the kept run clears the scene when the player did: the next scene
    // loads at the same time (2 s after the clear, past the run's own end).
    const std::string run = p.runs.files.at(best_run_name("super_tarsk"));
    const std::string replayed = sim_of(run, p.cleared->ms * 60 / 1000 + 150);
    EXPECT_EQ(load_of(replayed, "super_ferroblack"),
              load_of(p.trace_text.str(), "super_ferroblack"));

    // Another build refuses it in one line, and plays nothing.
    const fs::path file = fs::temp_directory_path() / "kairon-other-build.txt";
    std::ofstream(file) << run;
    app::sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.input_file = file.string();
    o.seconds_given = o.seed_given = o.frame_time_given = false;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_sim(o, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("made with another version of the game"), std::string::npos)
        << err.str();
    EXPECT_EQ(lines(err.str()), 1) << err.str();
    fs::remove(file);
}

// Runs in to the boss and stands there: the fighter dies within 45 s.
std::vector<input_event> run_in_and_stand() {
    return parse_input_script("0 key down d\n0.8 key up d\n", "stand");
}

// The fighter stands by the boss and dies; the scene restarts, and on that try the player runs in
// and clears it: a run that starts in the middle of the world's life. Its time counts from the
// restart; its run is kept only if a world started alone at the restart plays it the same.
TEST(best_run, a_run_after_a_restart_counts_from_the_restart) {
    player p;
    p.script = run_in_and_stand();
    p.w.load_scene_now("super_tarsk");
    while (p.restarts == 0 && p.w.time() < 60) p.frame();
    ASSERT_EQ(p.restarts, 1);
    p.script = run_in_and_strike(p.next_frame_time());
    p.next = 0;
    p.play(90);
    ASSERT_EQ(p.w.scene_name(), "super_ferroblack")
        << p.err.str() << p.trace_text.str().substr(0, 3000);
    ASSERT_TRUE(p.cleared.has_value());
    // Frames from the restart's load to the first frame that shows "Cleared", at 60 a second.
    EXPECT_EQ(p.cleared->ms,
              std::llround(static_cast<double>(p.cleared_at - p.restarted_at) * 1000.0 / 60.0));
    EXPECT_GT(p.restarted_at, 600u);
    ASSERT_TRUE(p.cleared->run_kept) << p.err.str();
    // The run starts at the restart's moment: kairon sim plays it from there to the same clear.
    const std::string run = p.runs.files.at(best_run_name("super_tarsk"));
    EXPECT_NE(run.find("\nstart "), std::string::npos) << run.substr(0, 300);
    const std::string replayed =
        sim_of(run, static_cast<std::uint64_t>(p.cleared->ms) * 60 / 1000 + 150);
    EXPECT_EQ(load_of(replayed, "super_ferroblack"),
              load_of(p.trace_text.str(), "super_ferroblack"));
}

// A run the keeper did not see whole (here, a key the player's world got and the run did not)
// plays differently alone: its time is kept, the run is not, and one line says so.
TEST(best_run, a_run_that_plays_differently_alone_is_not_kept) {
    player p;
    p.script = run_in_and_strike(0);
    input_event unseen;
    unseen.time = 0.9;
    unseen.what = input_event::kind::key_down;
    unseen.key = "a";
    p.w.feed().push(unseen);
    unseen.time = 1.5;
    unseen.what = input_event::kind::key_up;
    p.w.feed().push(unseen);
    p.w.load_scene_now("super_tarsk");
    p.play(30);
    ASSERT_TRUE(p.cleared.has_value());
    EXPECT_EQ(p.cleared->verdict, progress::offer::first);
    EXPECT_FALSE(p.cleared->run_kept);
    EXPECT_FALSE(p.runs.files.count(best_run_name("super_tarsk")));
    EXPECT_EQ(p.err.str(),
              "kairon: the best run of super_tarsk is not kept as a replay: alone, it plays "
              "differently\n");
}

TEST(best_run, the_ghost_steps_with_the_player_across_a_restart_and_changes_nothing) {
    std::string kept;
    {
        player first;
        first.script = run_in_and_strike(0);
        first.w.load_scene_now("super_tarsk");
        first.play(30);
        ASSERT_TRUE(first.runs.files.count(best_run_name("super_tarsk"))) << first.err.str();
        kept = first.runs.files.at(best_run_name("super_tarsk"));
    }
    // Two players who stand by the boss and die once: one races the ghost, one does not.
    std::string traces[2];
    for (int ghost = 0; ghost < 2; ++ghost) {
        player p;
        p.runs.files[best_run_name("super_tarsk")] = kept;
        p.prog.best["super_tarsk"] = 1;
        p.keeper.set_ghost(ghost == 1);
        p.script = run_in_and_stand();
        p.w.load_scene_now("super_tarsk");
        int with_ghost = 0, frames = 0;
        bool ghost_restarted = false;
        while ((p.restarts < 1 || p.keeper.frames_in_scene() < 60) && p.w.time() < 60) {
            p.frame();
            ++frames;
            if (const lockstep_world* g = p.keeper.ghost()) {
                ++with_ghost;
                ASSERT_EQ(g->frames(), p.keeper.frames_in_scene()) << "frame " << frames;
                ASSERT_NE(g->fighter(), nullptr);
                if (p.restarts == 1 && g->frames() == 1) ghost_restarted = true;
            }
        }
        EXPECT_EQ(p.err.str(), "");
        EXPECT_EQ(p.restarts, 1);
        if (ghost == 1) {
            EXPECT_TRUE(ghost_restarted);
            EXPECT_GT(with_ghost, 0);
        } else {
            EXPECT_EQ(with_ghost, 0);
        }
        traces[ghost] = p.trace_text.str();
    }
    EXPECT_EQ(traces[0], traces[1]) << "the ghost changes nothing of the player's game";
}

TEST(best_run, recordings_that_cannot_be_played_are_refused_in_one_line) {
    const std::string good = "build " + k_build + "\nscene super_tarsk\nseed 1\n0 key down d\n";
    struct row {
        std::string text;
        const char* why;  // a part of the line; empty: accepted
    };
    const row rows[] = {
        {good, ""},
        {"scene super_tarsk\n0 key down d\n", ""},  // hand-written: any build plays it
        {"build kairon-0.1+ffffffffffffffff\nscene super_tarsk\n", "made with another version"},
        {"build " + k_build + "\nscene ../../etc/passwd\n", "names no scene of this game"},
        {"build " + k_build + "\n0 key down d\n", "names no scene of this game"},
        {"scene super_tarsk\nframe-time 0.02\n", "another frame time"},
        {"scene super_tarsk\nscene super_tarsk\n", "given twice"},
        {"scene super_tarsk\nstart 1 1 1 9 1 1\n", "expected \"start"},
        {"scene super_tarsk\nstart 1 1 1 2 0 0\n", "expected \"start"},
        {"scene super_tarsk\nseed -1\n", "a seed is"},
        {"scene super_tarsk\nframes 1e3\n", "frames is"},
        {std::string("scene super\x01tarsk\n"), "printable"},
        {"scene super_tarsk\n0 key down d\n1 frobnicate\n", "unknown event"},
    };
    for (const row& r : rows) {
        std::string why;
        const auto s = check_recording(r.text, "run.txt", k_build, game_assets(), why);
        if (*r.why == 0) {
            EXPECT_TRUE(s.has_value()) << r.text << why;
            continue;
        }
        EXPECT_FALSE(s.has_value()) << r.text;
        EXPECT_NE(why.find(r.why), std::string::npos) << r.text << " gave: " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

TEST(best_run, a_hostile_best_time_or_run_gives_the_defaults_and_one_line) {
    memory_storage store;
    store.files[k_progress_file] =
        R"({"reached": {"super": ["super_tarsk"]}, "best": {"super_tarsk": 40000,
           "../../x": 5, "title": 7, "super_pelvor": -3, "super_drevan": "fast",
           "super_ulrik": 1e300, "super_gundar": 99999999999}})";
    std::ostringstream warn;
    const progress p = load_progress(store, game_assets(), warn);
    EXPECT_EQ(p.best, (std::map<std::string, std::int64_t>{{"super_tarsk", 40000}}));
    EXPECT_EQ(lines(warn.str()), 1) << warn.str();
    store.files[k_progress_file] = R"({"reached": {}, "best": [1, 2]})";
    EXPECT_TRUE(load_progress(store, game_assets(), warn).best.empty());

    // A torn best run: no ghost, no replay, one line; the game goes on.
    world w(game_assets(), game::game_catalogue(), 1);
    progress prog;
    prog.best["super_tarsk"] = 40000;
    memory_storage runs;
    runs.files[best_run_name("super_tarsk")] = "build " + k_build + "\nscene super_tarsk\n0.5 key";
    std::ostringstream err;
    best_runs keeper(w, k_build, prog, nullptr, &runs, k_dt, err);  // nothing saved
    w.add_observer(&keeper);
    w.load_scene_now("super_tarsk");
    EXPECT_EQ(keeper.ghost(), nullptr);
    EXPECT_EQ(lines(err.str()), 1) << err.str();
    w.remove_observer(&keeper);

    EXPECT_EQ(best_run_name("../x"), "");
    EXPECT_EQ(best_run_name("super_tarsk"), "best-super_tarsk.txt");
}

}  // namespace
}  // namespace kairon::frontend
