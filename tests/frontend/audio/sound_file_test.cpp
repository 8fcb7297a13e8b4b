// The effects as the player hears them: every clip the scenes and the window name decodes from
// its Ogg Vorbis file to real sound of the file's own length; a missing or damaged file is one
// line and a silent clip, never a crash; and the mixer holds twenty of the loudest at once, over
// the music, under full scale.
#include "frontend/audio/sound_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/scene_loader.h"
#include "frontend/audio/audio_output.h"
#include "frontend/audio/clip_bank.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/music.h"
#include "frontend/audio/synth.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

// Shared by the tests below, which only read through it.
const file_source k_assets(KAIRON_SOURCE_ASSETS);

// Walks an entity and its children to any depth. The set drops repeats, so a clip used by many
// entities is checked once.
void clips_named(const entity_desc& d, std::set<std::string>& out) {
    for (const audio_desc& a : d.audio) out.insert(a.clip);
    for (const entity_desc& c : d.children) clips_named(c, out);
}

// The length an Ogg stream declares: the granule position of its last page, read from the
// bytes apart from the decoder.
std::uint64_t declared_length(const std::string& bytes) {
    // In an Ogg page header the granule position is the eight bytes at offset 6, after the four of
    // the capture pattern, one of version and one of flags. So 14 bytes must be there to read it.
    // For Vorbis it counts samples per channel. Without a full header the result is 0, which
    // matches no real sound.
    const std::size_t at = bytes.rfind("OggS");
    if (at == std::string::npos || at + 14 > bytes.size()) return 0;
    std::uint64_t g = 0;
    std::memcpy(&g, bytes.data() + at + 6, sizeof g);  // little-endian, as this machine is
    return g;
}

TEST(sound_files, every_clip_named_decodes_to_real_sound_of_its_declared_length) {
    const auto lib = load_assets(k_assets, game::game_catalogue());
    std::set<std::string> named;
    for (const auto& [n, t] : lib->templates) clips_named(t->root, named);
    for (const auto& [n, s] : lib->scenes)
        for (const entity_desc& e : s->entities) clips_named(e, named);
    // The cue clips are added by hand, as the walk over templates and scenes finds only what
    // entities name.
    for (const char* c : k_cue_clips) named.insert(c);
    named.erase("silence");  // a placeholder that is meant to be quiet
    // A floor on the count, so that a walk that finds nothing cannot pass by checking nothing.
    ASSERT_GE(named.size(), 22u);

    std::vector<std::string> problems;
    const clip_bank bank = load_clips(lib->project, &k_assets, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const clip_desc& desc = lib->project.clips.at(name);
        ASSERT_NE(desc.file, "") << "a clip the game plays is a designed sound";
        const auto bytes = k_assets.try_read(desc.file);
        ASSERT_TRUE(bytes);
        const std::vector<float>& s = bank.samples[static_cast<std::size_t>(bank.index.at(name))];
        // Equal only if the bank keeps one value per frame at the file's own rate, neither
        // interleaved nor resampled.
        EXPECT_EQ(s.size(), declared_length(*bytes));
        double sum = 0;
        float peak = 0;
        for (float v : s) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::fabs(v));
        }
        // The mean level catches a file that decodes to near silence with one stray click, which
        // the peak alone would let through. An empty clip fails here too: 0 / 0 is not a number
        // and compares false.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.02);
        EXPECT_GT(peak, 0.3f);
        // 10^(-1/20) is 0.8913, rounded up here.
        EXPECT_LE(peak, 0.892f);  // -1 dBFS
    }
}

// An asset source held in a map. A name that is not in it reads as nullopt, which is a missing
// file, while an empty string is a file of no bytes; the cases below need both.
class memory_files final : public asset_source {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> try_read(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::string where(const std::string& name) const override { return "mem/" + name; }
};

TEST(sound_files, a_missing_or_damaged_file_is_one_line_and_a_silent_clip) {
    const std::string good = *k_assets.try_read("sounds/hit.ogg");
    std::string bad_page = good;  // a byte of the audio data changed: the page's checksum fails
    // Exclusive or with a nonzero value always changes the byte, and the file keeps its length.
    bad_page[bad_page.size() / 2] = static_cast<char>(bad_page[bad_page.size() / 2] ^ 0x5a);
    std::string bad_header = good;
    // The capture pattern is case-sensitive, so this one letter is enough to spoil the first page.
    bad_header.replace(0, 4, "Oggs");
    const struct {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"not a sound", std::string(3000, 'x')},
        {"cut after its headers", good.substr(0, 200)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"a damaged page", bad_page},
        {"a damaged header", bad_header},
        {"too large", std::string(k_max_sound_bytes + 1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        memory_files source;
        if (c.bytes) source.files["sounds/x.ogg"] = *c.bytes;
        // A good clip is loaded beside each bad one, to show that the failure stays with its own
        // file.
        source.files["sounds/hit.ogg"] = good;
        project p;
        p.clips["x"].file = "sounds/x.ogg";
        p.clips["hit"].file = "sounds/hit.ogg";
        std::vector<std::string> problems;
        const clip_bank bank = load_clips(p, &source, problems);
        // Stops the case here if the count is wrong, since problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u);
        // rfind from position 0 can match only at the very start, so this asks whether the line
        // begins with the path.
        EXPECT_EQ(problems[0].rfind("mem/sounds/x.ogg: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find("\"x\" is silent"), std::string::npos) << problems[0];
        // The silent clip keeps its place in the index, with no samples, so looking it up by name
        // still works.
        EXPECT_TRUE(bank.samples[static_cast<std::size_t>(bank.index.at("x"))].empty());
        EXPECT_FALSE(bank.samples[static_cast<std::size_t>(bank.index.at("hit"))].empty());
    }
}

TEST(sound_files, twenty_of_the_loudest_at_once_over_the_music_never_clip) {
    std::vector<std::string> problems;
    const project p = load_project(k_assets);
    clip_bank bank = load_clips(p, &k_assets, problems);
    ASSERT_EQ(problems, std::vector<std::string>{});
    music_player music(k_sample_rate);
    ASSERT_EQ(music.add_named(k_assets, {"super_rising"}), std::vector<std::string>{});
    music.set_volume(1);
    music.play("super_rising");
    // The indices are looked up before the samples are moved into the mixer. They stay valid
    // there, as the move keeps the order of the clips.
    const std::vector<int> loud{bank.index.at("explosion"), bank.index.at("strike3"),
                                bank.index.at("hit"),       bank.index.at("hurt"),
                                bank.index.at("impact"),    bank.index.at("death")};
    mixer mix(std::move(bank.samples), k_sample_rate);
    // The mixer gets a pointer, so music is declared before mix and is destroyed after it.
    mix.set_music(&music);
    std::vector<float> out(512);
    for (int i = 0; i < 400; ++i) mix.mix(out.data(), 512);  // into the loud part of the loop
    float peak = 0, sum_peak = 0;
    for (int burst = 0; burst < 3; ++burst) {
        // Twenty sources over six clips: the first two clips play four times and the others three.
        // Six is a multiple of three, so copies of one clip also get the same last argument and
        // pile up on each other. Ids start at 1, and a later burst uses the same ones again.
        for (mixer::source_id s = 0; s < 20; ++s)
            mix.play(s + 1, loud[s % loud.size()], 1.0f, false, 1.0f + 0.01f * (s % 3));
        // 60 buffers are 30720 samples a burst. The peak is never reset, so the checks at the end
        // cover all three bursts.
        for (int i = 0; i < 60; ++i) {
            mix.mix(out.data(), 512);
            for (float v : out) peak = std::max(peak, std::fabs(v));
        }
        sum_peak = std::max(sum_peak, peak);
    }
    EXPECT_GT(sum_peak, mixer::k_knee);  // loud enough for the limiter to matter
    EXPECT_LT(peak, 1.0f);
}

TEST(sound_files, a_stinger_dips_the_music_and_lets_it_back) {
    music_player music(k_sample_rate);
    ASSERT_EQ(music.add_named(k_assets, {"story"}), std::vector<std::string>{});
    music.play("story");
    std::vector<float> out(k_sample_rate);
    // Renders one more second of the track and returns the root mean square of its second half,
    // leaving the first half for a gain change to settle. Each call moves the music on, so the
    // calls below form a timeline.
    auto level = [&] {
        // Cleared so that nothing of the last second counts in this one, whether render adds to
        // the buffer or overwrites it.
        std::fill(out.begin(), out.end(), 0.0f);
        music.render(out.data(), static_cast<int>(out.size()));
        double sum = 0;
        for (std::size_t i = out.size() / 2; i < out.size(); ++i) sum += out[i] * out[i];
        return std::sqrt(sum / static_cast<double>(out.size() / 2));
    };
    // The first second is thrown away, as the track fades in.
    level();
    const double before = level();
    music.duck_for(2);
    // Measured in the first second after the dip is asked for; the next two are skipped, and the
    // fourth shows the recovery.
    const double under = level();
    level();
    level();
    const double after = level();
    // The bounds are loose because the music's own loudness changes from one second to the next:
    // at least 6 dB down during the dip, and within about 3 dB of the old level after it.
    EXPECT_LT(under, before * 0.5);
    EXPECT_GT(after, before * 0.7);
}

}  // namespace
}  // namespace kairon::frontend
