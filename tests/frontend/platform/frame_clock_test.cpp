/*
 * Feeds a frame_clock made-up intervals and checks how many game frames it hands out, so no real
 * time passes and the machine's speed does not matter.
 */
#include "frontend/platform/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kairon::frontend {
namespace {

TEST(frame_clock, runs_sixty_frames_a_second_on_any_refresh_rate) {
    for (double hz : {30.0, 60.0, 75.0, 120.0, 144.0, 240.0}) {
        frame_clock clock;
        int frames = 0;
        const int updates = static_cast<int>(10 * hz);
        for (int i = 0; i < updates; ++i) {
            // The jitter runs -0.5, 0, +0.5 ms and cancels every three updates; each count here
            // divides by three, so the total is ten seconds.
            const double jitter = (i % 3 - 1) * 0.0005;  // a real screen is never exact
            frames += clock.advance(1.0 / hz + jitter);
        }
        EXPECT_NEAR(frames, 600, 1) << hz << " Hz";
    }
}

TEST(frame_clock, a_sixty_hertz_screen_gets_one_frame_per_refresh) {
    frame_clock clock;
    for (int i = 0; i < 600; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * 0.001;
        // The first interval is about 15.7 ms, shorter than a frame, and must still give one.
        ASSERT_EQ(clock.advance(1.0 / 60 + jitter), 1) << "refresh " << i;
    }
}

TEST(frame_clock, a_stall_or_a_pause_never_bursts) {
    frame_clock clock;
    EXPECT_LE(clock.advance(5.0), frame_clock::k_max_frames);
    EXPECT_LE(clock.advance(1.0 / 60), 1);  // nothing of the stall carried over
    clock.advance(0.01);
    clock.reset();
    EXPECT_EQ(clock.owed(), 0);
    EXPECT_EQ(clock.advance(0.005), 0);
    EXPECT_EQ(clock.advance(-1), 0);
    EXPECT_EQ(clock.advance(NAN), 0);
}

}  // namespace
}  // namespace kairon::frontend
