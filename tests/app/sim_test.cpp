// The simulator's command: the trace format, its escaping, and bad input.
#include "app/sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "app/commands.h"
#include "app/trace.h"
#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::app {
namespace {

// Each of the twelve kinds listed below must turn up at least once in 8 s of the demo. An error
// line is among them, and the run still returns 0: errors in the trace do not change the exit
// status.
TEST(sim, the_demo_shows_every_trace_kind_it_can) {
    sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.scene = "demo";
    o.seconds = 8;
    o.dump = true;
    std::ostringstream out, err;
    ASSERT_EQ(run_sim(o, out, err), 0) << err.str();
    std::set<std::string> kinds;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // A line is time, kind, entity and detail, split by tabs. In "0.000\tscene\t-\ta 0" a is 5
        // and b is 11, so the kind is the 5 characters from 6. With no tab at all, a + 1 wraps to
        // 0 and the second search fails too, which the assertion catches.
        const auto a = line.find('\t'), b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        kinds.insert(line.substr(a + 1, b - a - 1));
        // Exactly three tabs: a raw tab inside a name or detail would make a fourth.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
    }
    for (const char* k : {"scene", "log", "error", "anim", "sound", "spawn", "destroy", "vibrate",
                          "ads", "url", "end", "entity"})
        EXPECT_TRUE(kinds.count(k)) << k;
}

// Physics events come at their step's time inside a later frame, after lines of that frame's
// time: the bot's start2 meets many of them in 30 s, and no line goes back in time.
TEST(sim, trace_times_never_decrease) {
    sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.scene = "start2";
    o.seconds = 30;
    o.autoplay = true;
    std::ostringstream out, err;
    ASSERT_EQ(run_sim(o, out, err), 0) << err.str();
    std::istringstream lines(out.str());
    double last = 0;
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const double t = std::stod(line.substr(0, line.find('\t')));
        // Equal times pass, since many lines can share one moment; only a step back fails.
        EXPECT_GE(t, last) << line;
        last = t;
    }
    // Without this an empty or very short trace would pass the loop above; at least 501 lines are
    // needed.
    EXPECT_GT(count, 500u);
}

// What `kairon check` accepts the program runs: a project without an ad unit the game reads
// is refused by both, with the same line.
TEST(sim, check_and_sim_refuse_a_project_without_an_ad_unit_alike) {
    for (const char* missing : {"ads.banner_unit", "ads.super_banner_unit"}) {
        SCOPED_TRACE(missing);
        // The other unit is always given, so just one setting is missing: when ads.banner_unit is
        // missing, the settings hold only ads.super_banner_unit.
        const std::string other =
            std::string(missing) == "ads.banner_unit" ? "ads.super_banner_unit" : "ads.banner_unit";
        testing::test_assets files;
        files
            .file("project.json",
                  R"({"layers": ["Default"], "build_order": ["a"], "entry_scene": "a",
                                       "settings": {")" +
                      other + R"(": "unit"}})")
            .file("scenes/a.json", R"({"entities": []})");
        std::ostringstream check_out, check_err, sim_out, sim_err;
        EXPECT_EQ(run_check(files.dir(), check_out, check_err), 2);
        sim_options o;
        o.assets_dir = files.dir();
        o.scene = "a";
        EXPECT_EQ(run_sim(o, sim_out, sim_err), 2);
        // Compared whole against both outputs, so the file, the place in it, the wording and the
        // single line end must all match.
        const std::string line = "kairon: " + files.dir() +
                                 "/project.json:/settings: missing setting \"" + missing + "\"\n";
        EXPECT_EQ(check_err.str(), line);
        EXPECT_EQ(sim_err.str(), line);
    }
}

TEST(sim, names_and_details_cannot_split_a_trace_line) {
    testing::test_assets files;
    files.project({"a"}).file(
        "scenes/a.json",
        R"({"entities": [{"name": "Tab\tName", "behaviours": [{"type": "scripted"}]}]})");
    auto lib = files.load(testing::test_catalogue());
    world w(*lib, testing::test_catalogue());
    std::ostringstream out;
    trace_writer trace(w, out, false);
    // The writer must be watching before the scene loads, or the scene line expected first would
    // be missing.
    w.add_observer(&trace);
    w.load_scene_now("a");
    w.log(w.find("Tab\tName").get(), "two\nlines\x01");
    w.browser().open_url("https://x.org/a\tb\r\n");
    // No frame has run, so the times are 0.000. The tab in the name, the newline and byte 1 in the
    // log text, and the tab, carriage return and newline in the address each come out as a
    // backslash escape, which leaves three lines of four fields.
    EXPECT_EQ(
        out.str(),
        "0.000\tscene\t-\ta "
        "0\n0.000\tlog\tTab\\tName\ttwo\\nlines\\x01\n0.000\turl\t-\thttps://x.org/a\\tb\\r\\n\n");
}

TEST(sim, bad_input_is_one_line_and_status_2) {
    struct bad {
        const char* what;
        sim_options o;
        const char* starts;
    };
    sim_options base;
    base.assets_dir = KAIRON_SOURCE_ASSETS;
    base.scene = "demo";
    // Each copy spoils one option of a base that is otherwise the same, so the message shows which
    // check refused it.
    sim_options no_scene = base, bad_dt = base, no_input = base;
    no_scene.scene = "nowhere";
    bad_dt.frame_time = 0;
    no_input.input_file = "/nonexistent/input.txt";
    for (const bad& b :
         {bad{"unknown scene", no_scene, "kairon: no scene named \"nowhere\""},
          bad{"frame time", bad_dt, "kairon: --frame-time"},
          bad{"input file", no_input, "kairon: /nonexistent/input.txt: no such file"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(run_sim(b.o, out, err), 2) << b.what;
        const std::string e = err.str();
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the message is free to change.
        EXPECT_EQ(e.rfind(b.starts, 0), 0u) << e;
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << b.what;
    }
}

}  // namespace
}  // namespace kairon::app

namespace kairon::app {
namespace {

TEST(sim, the_documented_example_scene_runs_cleanly) {
    sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    // The example lies outside the assets folder, so it is given as a file by path and not as a
    // scene name.
    o.scene_file = std::string(KAIRON_SOURCE_ASSETS) + "/../docs/examples/beacon_scene.json";
    o.seconds = 5;
    std::ostringstream out, err;
    ASSERT_EQ(run_sim(o, out, err), 0) << err.str();
    // Status 0 alone would not show a clean run, because error lines leave it at 0; the trace
    // itself is searched.
    EXPECT_EQ(out.str().find("\terror\t"), std::string::npos) << out.str();
    // Shows that the example did its work: a Crate was spawned from demo_crate within the 5 s.
    EXPECT_NE(out.str().find("\tspawn\tCrate\tdemo_crate"), std::string::npos);
}

// sim reads the scene it runs, and another only when the run goes there: a bad file the run
// never reaches does not stop it, and one it reaches stops it there with one line and status 2.
TEST(sim, reads_a_scene_when_the_run_goes_there) {
    // Scene a leaves for b after 0.5 s, inside the 1 s run, and nothing in it or in the fine b
    // leads to c.
    const std::string goes_to_b =
        R"({"entities": [{"name": "Closing", "behaviours": [{"type": "closing_screen",
            "fields": {"titleScene": "b", "returnDelay": 0.5}}]}]})";
    const std::string fine = R"({"entities": [{"name": "B"}]})";
    // Cut off after the name's colon, so it is not valid JSON and fails as soon as it is read.
    const std::string broken = R"({"entities": [{"name": )";
    struct row {
        const char* what;
        std::string b, c;
        int status;
        const char* err;  // what stderr starts with, after the folder
    };
    for (const row& r :
         {row{"c is broken and never reached", fine, broken, 0, ""},
          row{"b is broken and reached at 0.5 s", broken, fine, 2, "/scenes/b.json:"}}) {
        SCOPED_TRACE(r.what);
        testing::test_assets files;
        files.project({"a", "b", "c"})
            .file("scenes/a.json", goes_to_b)
            .file("scenes/b.json", r.b)
            .file("scenes/c.json", r.c);
        sim_options o;
        o.assets_dir = files.dir();
        o.scene = "a";
        o.seconds = 1;
        std::ostringstream out, err;
        EXPECT_EQ(run_sim(o, out, err), r.status);
        // Expected in both rows: a loads and is traced at time 0 even when b will later stop the
        // run.
        EXPECT_EQ(out.str().rfind("0.000\tscene\t-\ta 0\n", 0), 0u) << out.str();
        if (r.status == 0) {
            EXPECT_EQ(err.str(), "");
            EXPECT_NE(out.str().find("\tscene\t-\tb 1\n"), std::string::npos) << out.str();
        } else {
            // For the broken b the line must start with "kairon: ", the folder and
            // "/scenes/b.json:", so it names the scene that failed and not the one that led there.
            EXPECT_EQ(err.str().rfind("kairon: " + files.dir() + r.err, 0), 0u) << err.str();
            const std::string text = err.str();
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        }
    }
}

}  // namespace
}  // namespace kairon::app
