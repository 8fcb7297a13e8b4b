// What the command line is given, made to break it: values out of range and files that are
// not what they claim. Each ends in one line `kairon: ...` and exit status 2, or in a sane run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/error_text.h"
#include "tests/reliability/support.h"

namespace kairon::testing {
namespace {

// Runs the built kairon program as a child process with bad arguments or spoiled files, and
// compares its exit status and output with what is expected. One table holds bad option values and
// names; another pairs a step that damages a fresh copy of the assets with the command that then
// meets the damage. Two further tests guard the other side: values right at the bounds must still
// run, and the defaults printed by the help must reproduce the run made without them. Messages are
// compared as text, so rewording one in the program means changing it here too.
struct hostile_run {
    const char* what;
    std::vector<std::string> args;  // after `kairon`
    std::string says;               // the whole of stderr
};

struct result {
    int status;
    std::string out, err;
};

result kairon(const std::vector<std::string>& args) {
    std::vector<std::string> argv{KAIRON_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    result r;
    r.out = run_program(argv, r.status, &r.err, 60);
    return r;
}

// The options under test go after a complete, valid command, so that a refusal can come from
// nothing but them.
std::vector<std::string> sim(std::vector<std::string> more) {
    std::vector<std::string> a{"sim",     "--assets", KAIRON_SOURCE_ASSETS,
                               "--scene", "demo",     "--quiet"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

TEST(hostile_command_line, each_ends_in_one_line_and_status_2) {
    const std::string frame_time = "kairon: --frame-time must be within 0.001..1 seconds\n";
    const std::string seconds = "kairon: --seconds must be a number of seconds within 0..1000000\n";
    const std::string seed =
        "kairon: --seed must be a whole number within 0..18446744073709551615\n";
    // Some values sit close to an edge or are wrong in form alone. 1e-300 is above zero as a
    // double but rounds to 0 as a float, and 1e-9 would take a billion frames for one simulated
    // second. 0x1p-6 is 0.015625 and 0x10 is 16, both within range, so they are refused for how
    // they are written. 18446744073709551616 is 2^64, one more than 64 bits hold.
    const hostile_run runs[] = {
        {"a frame time that is zero as a float", sim({"--frame-time", "1e-300"}), frame_time},
        {"a frame time that would run for hours", sim({"--frame-time", "1e-9"}), frame_time},
        {"a frame time just short", sim({"--frame-time", "0.00099"}), frame_time},
        {"a frame time over a second", sim({"--frame-time", "1.001"}), frame_time},
        {"a fraction over nothing", sim({"--frame-time", "1/0"}), frame_time},
        {"a negative frame time", sim({"--frame-time=-0.01"}), frame_time},
        {"a frame time in hexadecimal", sim({"--frame-time", "0x1p-6"}), frame_time},
        {"seconds past the bound", sim({"--seconds", "1000000.5"}), seconds},
        {"seconds negative", sim({"--seconds=-1"}), seconds},
        {"seconds not a number", sim({"--seconds", "nan"}), seconds},
        {"seconds infinite", sim({"--seconds", "inf"}), seconds},
        {"a negative seed", sim({"--seed=-1"}), seed},
        {"a seed past 64 bits", sim({"--seed", "18446744073709551616"}), seed},
        {"a seed in hexadecimal", sim({"--seed", "0x10"}), seed},
        {"a seed with a sign", sim({"--seed", "+5"}), seed},
        // A name echoed back is escaped and cut: it can neither flood nor drive the terminal.
        {"a scene name with a newline and an escape",
         {"sim", "--assets", KAIRON_SOURCE_ASSETS, "--scene", "no\nsuch\x1b[2J", "--quiet"},
         "kairon: no scene named \"no\\nsuch\\x1b[2J\" (kairon scenes lists them)\n"},
        {"a scene name of 100 KB",
         {"sim", "--assets", KAIRON_SOURCE_ASSETS, "--scene", std::string(100000, 'x'), "--quiet"},
         "kairon: no scene named \"" + one_line(std::string(100000, 'x'), 200) +
             "\" (kairon scenes lists them)\n"},
        {"balance, a scene name with an escape",
         {"balance", "--assets", KAIRON_SOURCE_ASSETS, "--scenes", "no\x1b[2J"},
         "kairon: no scene named \"no\\x1b[2J\" (kairon scenes lists them)\n"},
        {"play, --frames without --screenshot",
         {"play", "--assets", KAIRON_SOURCE_ASSETS, "--frames", "5"},
         "kairon: --frames counts the frames before a --screenshot; give one\n"},
        {"play, a scene name with an escape",
         {"play", "--assets", KAIRON_SOURCE_ASSETS, "--scene", "no\x1b[2J"},
         "kairon: no scene named \"no\\x1b[2J\" (kairon scenes lists them)\n"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        const result got = kairon(r.args);
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.err, r.says);
        // A refusal must leave stdout empty, so a script that reads the trace from there never
        // takes an error for data.
        EXPECT_EQ(got.out, "");
    }
}

// The counterpart of the refusals above: both ends of the frame time and seed ranges, and the
// lower end of the seconds, are themselves allowed.
TEST(hostile_command_line, values_at_their_bounds_run) {
    for (const auto& args : {sim({"--frame-time", "0.001", "--seconds", "0.5"}),
                             sim({"--frame-time", "1", "--seconds", "3"}),
                             sim({"--seed", "18446744073709551615", "--seconds", "1"}),
                             sim({"--seed", "0", "--seconds", "1"}), sim({"--seconds", "0"})}) {
        const result got = kairon(args);
        EXPECT_EQ(got.status, 0) << got.err;
        // The tabs on both sides make this match a whole field of the trace and not a word that
        // merely contains "end". It is expected even from a run of zero seconds.
        EXPECT_NE(got.out.find("\tend\t"), std::string::npos);
    }
}

namespace fs = std::filesystem;

// A folder of the test's own, with a copy of the project's assets to spoil.
class hostile_files_on_disk : public ::testing::Test {
protected:
    // Also called directly between the cases of the table below, so it has to work more than once
    // in one process. The process id keeps test processes that run side by side out of each
    // other's folders.
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kairon-hostile-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; the copy below would fail
        // on files that already exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(KAIRON_SOURCE_ASSETS, dir / "assets", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives back the permissions one test takes away, since a folder that cannot be listed
        // cannot be emptied. This must come before remove_all. The error code absorbs the failure
        // when a case has turned the templates folder into a link to itself.
        fs::permissions(dir / "assets" / "templates", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// One way to spoil the folder and the command to run afterwards. An empty spoil means the case
// needs no preparation, as with /dev/zero.
struct disk_case {
    const char* what;
    std::function<void(const fs::path& dir)> spoil;
    std::vector<std::string> args;  // DIR stands for the test's folder
    std::string says;  // the whole of stderr, DIR for the folder, * for a shortened part
};

// `text` is `pattern`, where the pattern's one `*` (if any) stands for anything.
bool matches(const std::string& text, const std::string& pattern) {
    const auto star = pattern.find('*');
    if (star == std::string::npos) return text == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: for the pattern "ab*bc" the
    // text "abc" starts and ends rightly, but 3 is less than 2 + 2, so it does not match. It also
    // keeps the subtraction below from wrapping round.
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Puts the folder in place of each DIR, so "DIR/a.json" with "/tmp/x" becomes "/tmp/x/a.json". The
// search starts from the front again after each replacement, so the folder's own path must not
// contain DIR.
std::string with_dir(std::string s, const std::string& dir) {
    for (std::size_t at; (at = s.find("DIR")) != std::string::npos;) s.replace(at, 3, dir);
    return s;
}

void write_file(const fs::path& p, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk when a caller goes on to resize it.
    std::ofstream(p, std::ios::binary) << text;
}

// Folders, devices, pipes, links that loop, names too long, files too big: each one line,
// status 2, and from `kairon check` each bad file once, however many files name it.
TEST_F(hostile_files_on_disk, each_ends_in_one_line_and_status_2) {
    // Common file systems allow 255 bytes in a name; this one has 305 with its extension.
    const std::string long_name(300, 'n');
    const std::string sim = "sim --assets DIR/assets --quiet";
    // Splits at white space while DIR is still a placeholder. The real path is put in afterwards,
    // word by word, so a temporary folder with a space in its name stays one argument.
    auto words = [](const std::string& line) {
        std::vector<std::string> out;
        std::istringstream in(line);
        for (std::string w; in >> w;) out.push_back(w);
        return out;
    };
    // Messages about scenes and templates carry ":/" after the path; those about input scripts do
    // not. Reading /dev/zero would never reach an end, and opening a pipe for reading normally
    // waits for a writer, so these cases depend on the kind of file being checked first.
    const disk_case cases[] = {
        {"a folder as the scene file",
         [](const fs::path& d) { fs::create_directory(d / "folder.json"); },
         words(sim + " --scene-file DIR/folder.json"),
         "kairon: DIR/folder.json:/: is a folder, not a file\n"},
        {"a folder as the input script",
         [](const fs::path& d) { fs::create_directory(d / "folder.txt"); },
         words(sim + " --scene demo --input DIR/folder.txt"),
         "kairon: DIR/folder.txt: is a folder, not a file\n"},
        {"/dev/zero as the scene file",
         {},
         words(sim + " --scene-file /dev/zero"),
         "kairon: /dev/zero:/: is not a plain file (a device, a pipe or a socket)\n"},
        {"/dev/zero as the input script",
         {},
         words(sim + " --scene demo --input /dev/zero"),
         "kairon: /dev/zero: is not a plain file (a device, a pipe or a socket)\n"},
        {"a named pipe nobody writes to",
         [](const fs::path& d) { ::mkfifo((d / "pipe.txt").c_str(), 0600); },
         words(sim + " --scene demo --input DIR/pipe.txt"),
         "kairon: DIR/pipe.txt: is not a plain file (a device, a pipe or a socket)\n"},
        {"a scene file past 16 MB",
         [](const fs::path& d) {
             // resize_file extends the empty file with zeros, so the test need not build the
             // contents in memory. 16 << 20 is 16777216, and the one byte more is the smallest
             // size over the limit.
             write_file(d / "big.json", "");
             fs::resize_file(d / "big.json", (16u << 20) + 1);
         },
         words(sim + " --scene-file DIR/big.json"),
         "kairon: DIR/big.json:/: is larger than 16 MB, the most such a file may hold\n"},
        {"an input script past 64 MB",
         [](const fs::path& d) {
             write_file(d / "big.txt", "");
             // Again one byte over: 64 << 20 is 67108864. Input scripts have a higher limit than
             // scene files.
             fs::resize_file(d / "big.txt", (64u << 20) + 1);
         },
         words(sim + " --scene demo --input DIR/big.txt"),
         "kairon: DIR/big.txt: is larger than 64 MB, the most such a file may hold\n"},
        {"a scene file that links to itself",
         [](const fs::path& d) { fs::create_symlink("loop.json", d / "loop.json"); },
         words(sim + " --scene-file DIR/loop.json"),
         "kairon: DIR/loop.json:/: cannot read the file (a loop of symbolic links)\n"},
        {"a scene file name too long",
         {},
         words(sim + " --scene-file DIR/" + long_name + ".json"),
         "kairon: DIR/nnnnnnnnnn*nnnnnnnnnn.json:/: the name is too long for the file system\n"},
        {"a template that many files name, linking to itself",
         [](const fs::path& d) {
             // The real template has to go first, because a link cannot be created where a file
             // exists. The link's target is relative to its own folder, so it names itself.
             fs::remove(d / "assets/templates/explosion.json");
             fs::create_symlink("explosion.json", d / "assets/templates/explosion.json");
         },
         words("check --assets DIR/assets"),
         "kairon: DIR/assets/templates/explosion.json:/: cannot read the file (a loop of symbolic "
         "links)\n"},
        {"a folder where a template goes",
         [](const fs::path& d) {
             fs::remove(d / "assets/templates/fireball.json");
             fs::create_directory(d / "assets/templates/fireball.json");
         },
         words("check --assets DIR/assets"),
         "kairon: DIR/assets/templates/fireball.json:/: is a folder, not a file\n"},
        {"the templates folder linking to itself, for the game",
         [](const fs::path& d) {
             // Here the folder is the loop, so any path through it fails. The message names the
             // template being opened, not the folder.
             fs::remove_all(d / "assets/templates");
             fs::create_directory_symlink("templates", d / "assets/templates");
         },
         words("sim --assets DIR/assets --scene super_tarsk"),
         "kairon: DIR/assets/templates/super_kairon.json:/: cannot read the file (a loop of "
         "symbolic links)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an untouched copy of the assets, or the damage of one would show
        // up in the next. The first round merely repeats the fixture's own setup, and the fixture
        // cleans up after the last.
        TearDown();
        SetUp();
        // Calling an empty std::function throws, so cases without a preparation step are passed
        // over.
        if (c.spoil) c.spoil(dir);
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(with_dir(a, dir.string()));
        const result got = kairon(args);
        EXPECT_EQ(got.status, 2);
        EXPECT_TRUE(matches(got.err, with_dir(c.says, dir.string()))) << got.err;
        // The pattern's * would also accept line breaks, so the single line is checked separately.
        EXPECT_EQ(std::count(got.err.begin(), got.err.end(), '\n'), 1);
    }
}

// A folder that cannot be read: only where the tests run as someone the permissions bind.
TEST_F(hostile_files_on_disk, an_unreadable_folder_of_templates_is_one_line) {
    if (::geteuid() == 0) GTEST_SKIP() << "run as root, whom permissions do not stop";
    // Without the search permission, files inside the folder cannot be opened even though their
    // own permissions are unchanged. TearDown restores access so that the folder can be deleted.
    fs::permissions(dir / "assets" / "templates", fs::perms::none);
    const result got = kairon({"sim", "--assets", at("assets"), "--scene", "super_tarsk"});
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.err, "kairon: " + at("assets/templates/super_kairon.json") +
                           ":/: cannot read the file (Permission denied)\n");
}

// The defaults that `kairon sim --help` shows, given back as they stand, run the default run.
TEST(hostile_command_line, the_defaults_shown_are_the_defaults_run) {
    const result help = kairon({"sim", "--help"});
    ASSERT_EQ(help.status, 0);
    std::vector<std::string> shown;
    for (const char* option : {"--seconds", "--frame-time", "--seed"}) {
        // The space after the name keeps a longer option that begins the same way from matching.
        const auto at = help.out.find(std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << option << " is not in the help:\n" << help.out;
        // The default runs from just after the = up to the next space or line end, so "=1/60 "
        // gives "1/60". With no = to be found, both positions are npos and the check below fails.
        const auto eq = help.out.find('=', at), end = help.out.find_first_of(" \n", eq);
        ASSERT_LT(eq, end) << option << " shows no default";
        shown.push_back(option);
        shown.push_back(help.out.substr(eq + 1, end - eq - 1));
    }
    // Pins the defaults themselves; without this, the comparison of runs below would still pass if
    // the help and the program changed together.
    EXPECT_EQ(shown,
              (std::vector<std::string>{"--seconds", "10", "--frame-time", "1/60", "--seed", "1"}));
    // Names none of the three options, so this run takes the program's own defaults. The dump at
    // the end gives a difference in the simulation more places to show.
    const std::vector<std::string> base{
        "sim", "--assets", KAIRON_SOURCE_ASSETS, "--scene", "super_tarsk", "--autoplay", "--dump"};
    std::vector<std::string> with = base;
    with.insert(with.end(), shown.begin(), shown.end());
    const result a = kairon(base), b = kairon(with);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    // The decimal that reads back as the same double gives the same run; a short one does not.
    std::vector<std::string> decimal = base, short_decimal = base;
    // 0.016666666666666666 parses to the same double as 1/60, while 0.0166667 is about 3.3e-8
    // larger.
    decimal.insert(decimal.end(), {"--frame-time", "0.016666666666666666"});
    short_decimal.insert(short_decimal.end(), {"--frame-time", "0.0166667"});
    EXPECT_EQ(kairon(decimal).out, a.out);
    // Shows that the comparison is sensitive: if the trace did not depend on the frame time, the
    // equalities above would prove nothing about it.
    EXPECT_NE(kairon(short_decimal).out, a.out);
}

}  // namespace
}  // namespace kairon::testing
