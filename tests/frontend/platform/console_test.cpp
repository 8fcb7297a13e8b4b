// What reaches the player's console and the recording file while the window runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/trace.h"
#include "engine/input_script.h"
#include "engine/world.h"
#include "frontend/input/input_recorder.h"
#include "frontend/platform/console_log.h"
#include "frontend/platform/quiet_stderr.h"

namespace kairon::frontend {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path temp_file(const std::string& name) {
    return fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// A killed session never closes its recorder: what it played must already be in the file.
TEST(input_recorder, each_event_is_in_the_file_before_the_recorder_closes) {
    const fs::path path = temp_file("kairon-record");
    input_recorder rec;
    std::string error;
    ASSERT_TRUE(rec.open(path.string(), error)) << error;
    rec.note("replay me");
    input_event e;
    e.time = 0.5;
    e.what = input_event::kind::key_down;
    e.key = "d";
    rec.write(e);
    EXPECT_EQ(read_all(path), "# replay me\n" + format_input_event(e) + "\n");
    rec.close();
    fs::remove(path);
}

// Whatever a library writes to descriptor 2 inside the scope goes nowhere; after it, the
// console is the console again.
TEST(quiet_stderr, silences_descriptor_two_only_while_it_lives) {
    const fs::path path = temp_file("kairon-stderr");
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE* f = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    ::dup2(::fileno(f), 2);
    {
        quiet_stderr quiet;
        ASSERT_EQ(::write(2, "noise\n", 6), 6);
    }
    ASSERT_EQ(::write(2, "notice\n", 7), 7);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(f);
    EXPECT_EQ(read_all(path), "notice\n");
    fs::remove(path);
}

// An error line repeated every frame for 30 s is written once, then as a count once it has
// stopped for a second (or another line comes, or the window closes); the trace keeps every
// line.
TEST(console_log, a_line_repeated_every_frame_is_written_once_then_counted) {
    const asset_library lib;
    const catalogue types;
    world w(lib, types);
    std::ostringstream console, trace;
    console_log log(w, console);
    app::trace_writer writer(w, trace, true);
    w.add_observer(&log);
    w.add_observer(&writer);
    const auto frames = [&](int n, const char* message) {
        for (int i = 0; i < n; ++i) {
            if (message) w.error(nullptr, message);
            w.frame(1.0f / 60);
            log.tick();
        }
    };
    frames(1800, "missing reference: Kairon.target");  // 30 s
    EXPECT_EQ(console.str(), "kairon: error at 0.000 s, -: missing reference: Kairon.target\n");
    frames(58, nullptr);  // 59 frames since the last one: still within a second
    EXPECT_EQ(console.str(), "kairon: error at 0.000 s, -: missing reference: Kairon.target\n");
    frames(1, nullptr);
    EXPECT_EQ(console.str(),
              "kairon: error at 0.000 s, -: missing reference: Kairon.target\n"
              "kairon: last error repeated 1799 times\n");
    // Then it comes back: written again. Another line ends the run at once; so does closing.
    console.str("");
    frames(3, "a");
    frames(1, "b");
    frames(2, "b");
    log.flush();
    EXPECT_EQ(console.str(),
              "kairon: error at 30.967 s, -: a\nkairon: last error repeated 2 times\n"
              "kairon: error at 31.017 s, -: b\nkairon: last error repeated 2 times\n");
    EXPECT_EQ(writer.errors(), 1806u);
    w.remove_observer(&writer);
    w.remove_observer(&log);
}

}  // namespace
}  // namespace kairon::frontend
