// The input snapshot: touch phases and times, keys, and nothing lost between two frames.
#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/input_script.h"

namespace kairon {
namespace {

// Steps an input_feed through 60 Hz frames and checks the input_state each frame sees. Scripts are
// parsed into events, pushed into the feed up front, and released by time as snapshot_runner
// advances. The last two tests leave the feed out: they check that a bad script line is named in
// the error and that parsed events format back to the same text.
constexpr float dt = 1.0f / 60.0f;

// The first next() runs the frame at time 0. Every call returns the same state object and updates
// it in place, so check a frame before asking for the next one.
struct snapshot_runner {
    input_feed feed;
    input_state state;
    int frame = 0;
    const input_state& next() {
        feed.begin_frame(frame * static_cast<double>(dt), dt, state);
        ++frame;
        return state;
    }
};

TEST(input, touch_phases_and_time_since_last_update) {
    snapshot_runner r;
    for (const auto& e : parse_input_script("0.0 touch began 1 1500 540\n"
                                            "0.05 touch moved 1 1510 540\n"
                                            "0.1 touch ended 1 1510 540\n",
                                            "script"))
        r.feed.push(e);
    struct expect {
        touch_phase phase;
        float delta;
        float x;
    } frames[] = {
        {touch_phase::began, 0, 1500},       {touch_phase::stationary, dt, 1500},
        {touch_phase::stationary, dt, 1500}, {touch_phase::moved, dt, 1510},
        {touch_phase::stationary, dt, 1510}, {touch_phase::stationary, dt, 1510},
        {touch_phase::ended, dt, 1510},
    };
    // Frames start at multiples of 1/60 s, so the move at 0.05 shows in the fourth (3/60) and the
    // end at 0.1 in the seventh (6/60).
    for (const auto& f : frames) {
        const input_state& s = r.next();
        ASSERT_EQ(s.touch_count(), 1) << "frame " << r.frame;
        EXPECT_EQ(s.touches()[0].phase, f.phase) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(s.touches()[0].delta_time, f.delta) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(s.touches()[0].position.x, f.x) << "frame " << r.frame;
    }
    EXPECT_EQ(r.next().touch_count(), 0) << "an ended touch is gone the frame after";
}

TEST(input, changes_between_two_frames_are_not_lost) {
    snapshot_runner r;
    // A tap and a key press both shorter than a frame, and two fingers at once.
    for (const auto& e : parse_input_script("0.001 key down space\n0.002 key up space\n"
                                            "0.003 touch began 7 10 10\n0.004 touch ended 7 10 10\n"
                                            "0.005 touch began 8 20 20\n",
                                            "script"))
        r.feed.push(e);
    r.next();  // frame at 0: nothing yet
    // This frame starts at about 0.0167, after all five events. The key and touch 7 still show as
    // down and began; their release waits for the following frame.
    const input_state& a = r.next();
    EXPECT_TRUE(a.key("space"));
    ASSERT_EQ(a.touch_count(), 2);
    EXPECT_EQ(a.touches()[0].phase, touch_phase::began);
    EXPECT_EQ(a.touches()[1].id, 8);
    // a and b refer to the same state, so the checks on a must come before this call.
    const input_state& b = r.next();
    EXPECT_FALSE(b.key("space"));
    EXPECT_EQ(b.touches()[0].phase, touch_phase::ended);
    EXPECT_EQ(b.touches()[1].phase, touch_phase::stationary);
}

TEST(input, script_errors_name_the_line) {
    const char* bad[] = {
        "0.0 key sideways d",  "x key down d",
        "0.0 touch began 1 2", "0.0 joystick 2 0",
        "0.0 screen 0 100",    "-1 key down d",
        "0.0 dance",           "0.0 touch began 1 nan 3",
        "0.0 key down \x01",   "0.0 touch began 1.5 2 3",
    };
    for (const char* text : bad) {
        try {
            parse_input_script(std::string("# comment\n") + text + "\n", "s.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const script_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("s.txt:2: ", 0), 0u) << e.what();
        }
    }
}

TEST(input, recorded_events_read_back_the_same) {
    // The numbers already have the decimals the writer uses, such as six for times and three for
    // touch positions, so the texts can be compared exactly.
    const std::string text =
        "0.000000 screen 1280 720\n0.016666 key down d\n0.500000 touch began 1 1500.000 540.000\n"
        "0.600000 joystick 0.500000 -0.250000\n";
    std::string again;
    for (const auto& e : parse_input_script(text, "rec")) again += format_input_event(e) + "\n";
    EXPECT_EQ(again, text);
}

}  // namespace
}  // namespace kairon
