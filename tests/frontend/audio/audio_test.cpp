/*
 * Checks sound made from clip descriptions and the mixer that plays it, with no sound device
 * involved. The synth tests measure what synthesise returns: its length, peak, ends and zero
 * crossings. The mixer tests stand in for the audio callback by calling mix by hand, so a play,
 * stop or mute shows its effect in the next buffer mixed, and a voice count is read only after
 * one. Their clips hold a constant level, which lets a single sample tell the gain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/scene_loader.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/synth.h"

namespace kairon::frontend {
namespace {

// Counts sign changes between neighbours in [from, to), with zero counted as positive. A sine
// crosses twice a cycle, so the count is about 2 * seconds * hertz. The caller keeps to within
// s.size().
int zero_crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

TEST(synth, every_clip_of_the_catalogue_is_short_bounded_and_starts_and_ends_silent) {
    const project p = load_project(std::string(KAIRON_SOURCE_ASSETS) + "/project.json");
    ASSERT_FALSE(p.clips.empty());
    // Taken by value, because p is const and the name is written into the clip.
    for (auto [name, clip] : p.clips) {
        clip.name = name;
        const auto s = synthesise(clip, k_sample_rate);
        // One sample of slack covers the rounding of duration times rate.
        EXPECT_NEAR(static_cast<double>(s.size()), clip.duration * k_sample_rate, 1.0) << name;
        float peak = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_LE(peak, clip.volume + 1e-6f) << name;
        // Too short to have a meaningful start and end; this also keeps front and back off an
        // empty vector.
        if (s.size() < 10) continue;
        EXPECT_LT(std::fabs(s.front()), 0.02f) << name;  // no click on either end
        EXPECT_LT(std::fabs(s.back()), 0.02f) << name;
    }
}

TEST(synth, waves_sound_different_and_the_pitch_sweeps) {
    std::vector<std::vector<float>> waves;
    for (const char* wave : {"square", "triangle", "sine", "saw", "noise"}) {
        clip_desc c;
        c.name = wave;
        c.wave = wave;
        // No sweep here, and the same length and volume throughout, so only the wave shape can
        // make two results differ.
        c.frequency = c.frequency_end = 440;
        c.duration = 0.2f;
        c.volume = 0.5f;
        waves.push_back(synthesise(c, k_sample_rate));
    }
    for (std::size_t a = 0; a < waves.size(); ++a)
        for (std::size_t b = a + 1; b < waves.size(); ++b)
            EXPECT_NE(waves[a], waves[b]) << a << " and " << b;

    clip_desc rise;
    rise.wave = "sine";
    rise.frequency = 300;
    rise.frequency_end = 1200;
    rise.duration = 0.5f;
    const auto s = synthesise(rise, k_sample_rate);
    const std::size_t tenth = s.size() / 10;
    const int low = zero_crossings(s, 0, tenth),
              high = zero_crossings(s, s.size() - tenth, s.size());
    // The factors are those of a geometric sweep. It rises fourfold in all, so the middle of the
    // first tenth is at 300 * 4^0.05, about 321 Hz, giving some 32 crossings in 0.05 s; the last
    // tenth gives about 112.
    EXPECT_NEAR(low, 2 * 0.05 * 300 * 1.07, 6);     // about 320 Hz over the first tenth
    EXPECT_NEAR(high, 2 * 0.05 * 1200 * 0.93, 12);  // about 1120 Hz over the last
}

// A mixer of one clip: a long steady tone, so what it mixes is easy to see.
struct mixer_fixture : ::testing::Test {
    mixer_fixture() : mix(make_clips(), k_sample_rate) {}
    static std::vector<std::vector<float>> make_clips() {
        // At volume 1 this clip mixes to 0.5, hence the 0.4 bounds below. It far outlasts the
        // short buffers, so a voice that falls silent in them was stopped and did not run out.
        return {std::vector<float>(48000, 0.5f)};
    }
    std::vector<float> run(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        mix.mix(out.data(), frames);
        return out;
    }
    static float peak(const std::vector<float>& v) {
        float p = 0;
        for (float x : v) p = std::max(p, std::fabs(x));
        return p;
    }
    mixer mix;
};

TEST_F(mixer_fixture, plays_stops_with_a_fade_and_mutes) {
    EXPECT_EQ(peak(run(512)), 0);
    mix.play(1, 0, 1.0f, false);
    EXPECT_GT(peak(run(512)), 0.4f);
    mix.stop(1);
    // The fade has to start near full level, reach zero and free its voice, all inside these 512
    // samples.
    const auto fading = run(512);
    EXPECT_GT(std::fabs(fading.front()), 0.4f);  // no cut to silence in one sample
    EXPECT_EQ(fading.back(), 0);
    EXPECT_EQ(mix.playing(), 0);

    mix.play(1, 0, 1.0f, true);
    mix.set_muted(true);
    const auto muting = run(1024);
    EXPECT_GT(std::fabs(muting.front()), 0.3f);
    EXPECT_EQ(muting.back(), 0);
    // No second play is sent: the voice must have lived on through the mute.
    mix.set_muted(false);
    EXPECT_GT(peak(run(1024)), 0.4f);
}

TEST_F(mixer_fixture, a_source_plays_one_sound_and_many_stay_within_range) {
    for (int i = 0; i < 10; ++i) mix.play(1, 0, 1.0f, false);  // restarts, not ten layers
    run(512);
    EXPECT_EQ(mix.playing(), 1);
    // With source 1 still sounding, 99 sources now want a voice. The count must stop at k_voices,
    // and the sum must still fit in full scale.
    for (mixer::source_id s = 2; s < 100; ++s) mix.play(s, 0, 1.0f, false);
    const auto loud = run(512);
    EXPECT_EQ(mix.playing(), mixer::k_voices);
    EXPECT_LE(peak(loud), 1.0f);
    mix.stop_all();
    // The count falls only once a buffer has been mixed after the stop.
    run(512);
    EXPECT_EQ(mix.playing(), 0);
    mix.play(1, 5, 1.0f, false);  // no such clip
    run(64);
    EXPECT_EQ(mix.playing(), 0);
}

TEST_F(mixer_fixture, commands_from_another_thread_never_block_the_callback) {
    std::atomic<bool> done{false};
    std::thread engine([&] {
        for (int i = 0; i < 20000; ++i) {
            mix.play(static_cast<mixer::source_id>(i % 40), 0, 0.5f, i % 3 == 0);
            if (i % 2) mix.stop(static_cast<mixer::source_id>((i + 7) % 40));
        }
        done = true;
    });
    std::vector<float> out(256);
    int buffers = 0;
    // Runs for as long as the other thread sends, and for ten buffers at least in case that thread
    // finishes first.
    while (!done || buffers < 10) {
        mix.mix(out.data(), 256);
        for (float v : out) ASSERT_LE(std::fabs(v), 1.0f);
        ++buffers;
    }
    // Joined before stop_all, so that no play can be queued behind the stop and leave a voice
    // sounding.
    engine.join();
    mix.mix(out.data(), 256);  // takes what is still queued
    mix.stop_all();
    mix.mix(out.data(), 256);
    EXPECT_EQ(mix.playing(), 0);
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

// The effects bus: a sound under its threshold passes as it was made; a pile-up over it is
// pressed down towards it by its ratio, not just clipped off by the limiter at the end.
TEST(mixer_bus, passes_what_is_under_its_threshold_and_presses_what_is_over) {
    mixer mix({std::vector<float>(48000, 0.25f), std::vector<float>(48000, 0.9f)}, k_sample_rate);
    std::vector<float> out(4800);
    mix.play(1, 0, 1.0f, false);
    mix.mix(out.data(), 4800);
    // The last sample is read, here and below, so that any gain movement at the start of the
    // buffer has settled.
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    mix.stop_all();
    mix.mix(out.data(), 4800);
    for (mixer::source_id s = 1; s <= 4; ++s) mix.play(s, 1, 1.0f, false);  // 3.6 summed
    mix.mix(out.data(), 4800);
    // The excess over the threshold is divided by the ratio on a logarithmic scale, which is a
    // root on a linear one: with a ratio of 4, a sum 16 times the threshold would come out at
    // twice the threshold.
    const float pressed =
        mixer::k_bus_threshold * std::pow(3.6f / mixer::k_bus_threshold, 1 / mixer::k_bus_ratio);
    // The limiter's curve comes after the bus: above the knee, tanh squeezes what is left into the
    // room between the knee and 1.
    EXPECT_NEAR(out.back(),
                mixer::k_knee + (1 - mixer::k_knee) *
                                    std::tanh((pressed - mixer::k_knee) / (1 - mixer::k_knee)),
                0.01f);
}

}  // namespace
}  // namespace kairon::frontend
