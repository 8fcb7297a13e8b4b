// The shipped music: every track plays, is real sound, lasts at least a minute and a half
// before it repeats, and goes on through its loop point without a silent gap.
#include "frontend/audio/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kairon::frontend {
namespace {

constexpr int k_rate = 48000;
const std::string k_music = std::string(KAIRON_SOURCE_ASSETS) + "/music";

float rms(const std::vector<float>& s, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = from; i < from + n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
}

TEST(music, every_shipped_track_loads) {
    music_player m(k_rate);
    EXPECT_EQ(m.add_folder(k_music), std::vector<std::string>{});
    for (const char* t : {"title", "story", "super", "super_rising", "closing"}) {
        m.play(t);
        std::vector<float> out(256);
        m.render(out.data(), 256);  // nothing is playing yet: the switch is immediate
        EXPECT_GE(m.playing(), 0) << t;
    }
}

TEST(music, each_track_lasts_ninety_seconds_and_loops_without_a_gap) {
    for (const char* t : {"title", "story", "super", "super_rising", "closing"}) {
        SCOPED_TRACE(t);
        music_player m(k_rate);
        ASSERT_EQ(m.add_folder(k_music), std::vector<std::string>{});
        m.play(t);  // at the default volume
        std::vector<float> out;
        const int block = 480;  // 10 ms
        std::size_t wrap = 0;
        // Play until just past the loop point, noting where it wrapped.
        while (out.size() < static_cast<std::size_t>(k_rate) * 150) {
            out.resize(out.size() + block, 0.0f);
            m.render(out.data() + out.size() - block, block);
            if (!wrap && m.loops() > 0) wrap = out.size();
            if (wrap && out.size() > wrap + k_rate * 2) break;
        }
        ASSERT_NE(wrap, 0u) << "no loop within 150 s";
        const double seconds = static_cast<double>(wrap) / k_rate;
        EXPECT_GE(seconds, 90.0);
        EXPECT_GE(m.loop_milliseconds(), 90000);
        EXPECT_GT(rms(out, k_rate, wrap - k_rate), 0.05f);  // real sound, not a whisper
        // No 50 ms stretch anywhere, the loop point included, is silent: the fade-in apart.
        const std::size_t window = k_rate / 20;
        float quietest = 1;
        for (std::size_t at = k_rate; at + window < out.size(); at += window / 2)
            quietest = std::min(quietest, rms(out, at, window));
        EXPECT_GT(quietest, 0.02f);
        // Nothing clips.
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 1.0f);
    }
}

TEST(music, a_track_asked_for_again_goes_on_and_another_fades_in_from_its_top) {
    music_player m(k_rate);
    ASSERT_EQ(m.add_folder(k_music), std::vector<std::string>{});
    std::vector<float> out(k_rate);
    m.play("story");
    m.render(out.data(), k_rate);
    const int story = m.playing();
    m.play("story");
    std::fill(out.begin(), out.end(), 0.0f);
    m.render(out.data(), 480);
    EXPECT_EQ(m.playing(), story);
    EXPECT_GT(rms(out, 0, 480), 0.0f);
    m.play("super");
    std::fill(out.begin(), out.end(), 0.0f);
    // The old track fades out over k_fade_seconds before the new one starts.
    const int fade = static_cast<int>(music_player::k_fade_seconds * k_rate);
    m.render(out.data(), fade - 480);
    EXPECT_EQ(m.playing(), story);
    m.render(out.data(), 960);
    EXPECT_NE(m.playing(), story);
    m.play("");
    m.render(out.data(), fade + 480);
    EXPECT_EQ(m.playing(), -1);
}

TEST(music, a_file_that_is_not_a_module_is_refused_with_a_reason) {
    music_player m(k_rate);
    std::string why;
    EXPECT_FALSE(m.add("junk", std::vector<char>(4000, 'x'), why));
    EXPECT_NE(why, "");
    EXPECT_FALSE(m.add("empty", {}, why));
    EXPECT_EQ(m.tracks(), 0u);
}

// A module cut short keeps its samples' lengths and loses their data, which libxmp's mixer then
// writes through. The title track's first sample's data starts after its 13 patterns, its last
// (2200 bytes) ends the file.
TEST(music, a_module_that_ends_before_its_samples_data_is_refused) {
    std::ifstream in(k_music + "/title.mod", std::ios::binary);
    const std::vector<char> whole{std::istreambuf_iterator<char>(in), {}};
    const std::size_t samples_from = 1084 + 13 * 8 * 256;
    struct cut {
        std::size_t size;
        const char* why;  // empty: plays
    };
    for (const cut& c : {cut{samples_from, "the file ends before the data of sample 1"},
                         cut{samples_from + 40, "the file ends before the data of sample 3"},
                         cut{whole.size() - 2200, "the file ends before the data of sample 10"},
                         cut{whole.size() - 1, ""},  // the last sample short by a byte: kept
                         cut{whole.size(), ""}}) {
        SCOPED_TRACE(c.size);
        music_player m(k_rate);
        std::string why;
        EXPECT_EQ(m.add("cut", {whole.begin(), whole.begin() + static_cast<long>(c.size)}, why),
                  *c.why == 0);
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
}  // namespace kairon::frontend
