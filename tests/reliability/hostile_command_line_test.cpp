// What the command line is given, made to break it: values out of range and files that are
// not what they claim. Each ends in one line `kairon: ...` and exit status 2, or in a sane run.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/reliability/support.h"

namespace kairon::reliability {
namespace {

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

std::vector<std::string> sim(std::vector<std::string> more) {
    std::vector<std::string> a{"sim", "--assets", KAIRON_SOURCE_ASSETS, "--scene", "demo", "--quiet"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

TEST(hostile_command_line, each_ends_in_one_line_and_status_2) {
    const std::string frame_time = "kairon: --frame-time must be within 0.001..1 seconds\n";
    const std::string seconds = "kairon: --seconds must be a number of seconds within 0..1000000\n";
    const std::string seed = "kairon: --seed must be a whole number within 0..18446744073709551615\n";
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
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        const result got = kairon(r.args);
        EXPECT_EQ(got.status, 2);
        EXPECT_EQ(got.err, r.says);
        EXPECT_EQ(got.out, "");
    }
}

TEST(hostile_command_line, values_at_their_bounds_run) {
    for (const auto& args : {sim({"--frame-time", "0.001", "--seconds", "0.5"}), sim({"--frame-time", "1", "--seconds", "3"}),
                             sim({"--seed", "18446744073709551615", "--seconds", "1"}), sim({"--seed", "0", "--seconds", "1"}),
                             sim({"--seconds", "0"})}) {
        const result got = kairon(args);
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_NE(got.out.find("\tend\t"), std::string::npos);
    }
}

// The defaults that `kairon sim --help` shows, given back as they stand, run the default run.
TEST(hostile_command_line, the_defaults_shown_are_the_defaults_run) {
    const result help = kairon({"sim", "--help"});
    ASSERT_EQ(help.status, 0);
    std::vector<std::string> shown;
    for (const char* option : {"--seconds", "--frame-time", "--seed"}) {
        const auto at = help.out.find(std::string(option) + " ");
        ASSERT_NE(at, std::string::npos) << option << " is not in the help:\n" << help.out;
        const auto eq = help.out.find('=', at), end = help.out.find_first_of(" \n", eq);
        ASSERT_LT(eq, end) << option << " shows no default";
        shown.push_back(option);
        shown.push_back(help.out.substr(eq + 1, end - eq - 1));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"--seconds", "10", "--frame-time", "1/60", "--seed", "1"}));
    const std::vector<std::string> base{"sim", "--assets", KAIRON_SOURCE_ASSETS, "--scene", "super_tarsk", "--autoplay", "--dump"};
    std::vector<std::string> with = base;
    with.insert(with.end(), shown.begin(), shown.end());
    const result a = kairon(base), b = kairon(with);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, b.out);
    // The decimal that reads back as the same double gives the same run; a short one does not.
    std::vector<std::string> decimal = base, short_decimal = base;
    decimal.insert(decimal.end(), {"--frame-time", "0.016666666666666666"});
    short_decimal.insert(short_decimal.end(), {"--frame-time", "0.0166667"});
    EXPECT_EQ(kairon(decimal).out, a.out);
    EXPECT_NE(kairon(short_decimal).out, a.out);
}

}  // namespace
}  // namespace kairon::reliability
