// Every seed and every input that once broke a reader goes through the fuzzers' own checks in
// each test run, so a fault found by fuzzing stays fixed in the builds that never fuzz.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/checks.h"
#include "fuzz/frontend_checks.h"

namespace kairon::fuzz {
namespace {

namespace fs = std::filesystem;

// Gathers the files kept for each fuzz target from its corpus and regressions folders, reads them
// as raw bytes and hands them to that target's check, where an empty string back means a pass. A
// second test holds one_clear_line to the same convention, with the message to judge and the
// prefix it must start with. A folder that does not exist is skipped, and the paths are sorted
// because a directory listing comes in no fixed order.
std::vector<fs::path> inputs_of(const std::string& target) {
    std::vector<fs::path> out;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(KAIRON_FUZZ_DIR) / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(fuzz_replay, every_kept_input_ends_cleanly) {
    const std::pair<const char*, std::string (*)(std::string_view)> targets[] = {
        {"scene", check_scene},
        {"template", check_template},
        {"project", check_project},
        {"input_script", check_input_script},
        {"settings", check_settings},
        {"progress", check_progress},
        {"sprite_sheet", check_sprite_sheet},
        {"music", check_music}};
    for (const auto& [name, check] : targets) {
        const auto files = inputs_of(name);
        // A mistyped target or a moved folder yields an empty list, and the loop below would then
        // pass without checking anything.
        EXPECT_FALSE(files.empty()) << "no seeds for " << name;
        for (const auto& f : files) EXPECT_EQ(check(read(f)), "") << f;
    }
}

TEST(fuzz_replay, one_clear_line_refuses_what_would_break_a_line) {
    EXPECT_EQ(one_clear_line("f.json:/a: bad", "f.json:/"), "");
    EXPECT_EQ(one_clear_line("f.json:/a: caf\xc3\xa9", "f.json:/"), "");
    // In turn: another file's prefix, a second line, a UTF-8 lead byte without its continuation
    // byte, nothing after the prefix, and a terminal escape.
    for (const std::string bad : {"g.json:/a: x", "f.json:/a: two\nlines", "f.json:/a: \xc3(",
                                  "f.json:/", "f.json:/a: \x1b[2J"})
        EXPECT_NE(one_clear_line(bad, "f.json:/"), "") << bad;
    EXPECT_NE(one_clear_line("f.json:/" + std::string(2000, 'x'), "f.json:/"), "");
}

}  // namespace
}  // namespace kairon::fuzz
