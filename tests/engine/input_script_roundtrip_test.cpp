// A recorded script replays as recorded, and a replay written out again is the same file.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/input_script.h"

namespace kairon {
namespace {

std::string write(const std::vector<input_event>& events) {
    std::string out;
    for (const auto& e : events) out += format_input_event(e) + "\n";
    return out;
}

TEST(input_script_roundtrip, writing_what_was_read_is_stable) {
    std::string script;
    for (const char* t :
         {"0", "0.1", "520.30", "520.17", "0.299999", "1.000001", "999999.999999", "1000000"})
        script += std::string(t) + " key down d\n";
    double t = 0;  // frame start times of a long 60 Hz session, as the world sums them
    for (int k = 0; k < 1000000; ++k, t += 1.0 / 60.0) {
        if (k % 4999) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%.17g touch moved 1 1500.5 540.25\n", t);
        script += line;
    }
    script += "3.5 joystick 0.1234567 -1\n7 screen 1280 720\n";
    const std::string once = write(parse_input_script(script, "in.txt"));
    const std::string twice = write(parse_input_script(once, "once.txt"));
    EXPECT_EQ(once, twice);
    EXPECT_NE(once.find("520.300000 key down d"), std::string::npos) << once.substr(0, 200);
}

TEST(input_script_roundtrip, a_written_time_never_moves_past_its_frame) {
    // Recorded at a frame's start time, an event must read back at or before it (to within the
    // feed's 1e-9 s), so it applies in that same frame.
    double t = 0;
    for (int i = 0; i < 5000; ++i, t += 1.0 / 60.0) {
        input_event e;
        e.time = t;
        e.key = "d";
        const double back = parse_input_script(format_input_event(e), "x")[0].time;
        ASSERT_LE(back, t + 1e-9) << i;
        ASSERT_GT(back, t - 1e-6) << i;
    }
}

TEST(input_script_roundtrip, times_beyond_a_million_seconds_are_refused) {
    for (const char* t : {"1000000.5", "1e300", "1e7"}) {
        try {
            parse_input_script(std::string(t) + " key down d", "in.txt");
            ADD_FAILURE() << t;
        } catch (const script_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(
                          "in.txt:1: expected a time in seconds within 0..1000000", 0),
                      0u)
                << e.what();
        }
    }
}

// The phone's C++ library has no floating-point from_chars; the parse that stands in for it must
// take and refuse exactly what it does, to the bit, or a replay reads differently there.
TEST(input_script_roundtrip, numbers_read_as_from_chars_reads_them) {
    // Separated by "|": the empty word and those with spaces are cases too.
    const std::string_view table =
        "0|0.0|0.1|520.30|520.17|0.299999|1.000001|999999.999999|1000000|1000000.5|1e300|"
        "1e7|-1|1.5|1500.5|540.25|0.1234567|-0.25|0.016666|16.666666666666668|-0|00.5|.5|"
        "5.|-.5|1E3|1e+3|1e-3|2.2250738585072014e-308|1e-310|4.9e-324|1e-400|1e308|1e309|"
        "0e99999||-|.|-.|+1|1e|1e+|e5|1.2.3|1,5|0x10|inf|-inf|nan|infinity| 1|1 |1d|x|"
        "--1|1e5.5";
    for (std::size_t from = 0; from <= table.size();) {
        std::size_t to = table.find('|', from);
        if (to == std::string_view::npos) to = table.size();
        const std::string w(table.substr(from, to - from));
        from = to + 1;
        double want = 0, got = 0;
        const char* end = w.data() + w.size();
        const auto [p, ec] = std::from_chars(w.data(), end, want);
        const bool want_ok = ec == std::errc() && p == end && std::isfinite(want);
        const bool got_ok = parse_decimal(w, got);
        EXPECT_EQ(got_ok, want_ok) << "\"" << w << "\"";
        if (want_ok && got_ok) {
            EXPECT_EQ(std::signbit(got), std::signbit(want)) << w;
            EXPECT_EQ(got, want) << w;
        }
    }
}

}  // namespace
}  // namespace kairon
