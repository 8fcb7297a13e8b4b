// The music: one looping track at a time, from the tracker modules in assets/music (NAME.mod,
// each named by a scene's "music"),
// played by libxmp. The engine thread asks for a track by name (a scene's "music"); the audio
// thread fades the old one out, starts the new one from its top and fades it in. A track asked
// for again while it plays just goes on, so scenes of one campaign keep one unbroken loop.
// The audio thread never allocates or locks: every module is loaded before the device opens.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_source.h"

namespace kairon::frontend {

class music_player {
public:
    static constexpr float k_fade_seconds = 0.4f;
    static constexpr float k_duck = 0.3f;  // the music's share while the game is paused
    // The loops' gain at full music volume: at the settings' default (0.6) they play at
    // -18 LUFS (tools/sound/report measures it); the mixer's limiter holds a louder setting's
    // peaks.
    static constexpr float k_level = 1.4f;
    static constexpr float k_stinger_duck = 0.25f;  // the music's share under a stinger

    explicit music_player(int sample_rate);
    ~music_player();
    music_player(const music_player&) = delete;
    music_player& operator=(const music_player&) = delete;

    // ---- before the audio thread starts ----
    // Adds a track from a module's bytes; false, with why, when libxmp cannot read it.
    bool add(const std::string& name, const std::vector<char>& bytes, std::string& why);
    // Adds every NAME.mod of a folder; one line per file that would not load.
    std::vector<std::string> add_folder(const std::string& folder);
    // Adds music/NAME.mod for each name, read through the game's asset source (the game
    // lists no folder); one line per track that would not load.
    std::vector<std::string> add_named(const asset_source& source,
                                       const std::vector<std::string>& names);
    std::size_t tracks() const { return m_tracks.size(); }

    // ---- the engine thread ----
    // The track to play; an empty or unknown name fades to silence.
    void play(std::string_view name);
    void set_volume(float v) {
        m_volume.store(v < 0 ? 0 : v > 1 ? 1 : v, std::memory_order_relaxed);
    }
    void set_ducked(bool d) { m_ducked.store(d, std::memory_order_relaxed); }
    // A stinger plays over the music: it dips under it for `seconds`, then comes back.
    void duck_for(float seconds);

    // ---- the audio thread ----
    // Adds `frames` mono samples of music into `out`.
    void render(float* out, int frames);
    int playing() const { return m_current; }  // the track sounding, -1 for none
    int loops() const;                         // times the track sounding has wrapped
    int loop_milliseconds() const;             // its length before it repeats

private:
    struct track {
        std::string name;
        void* ctx;  // xmp_context
    };
    int index_of(std::string_view name) const;

    const int m_rate;
    std::vector<track> m_tracks;
    std::vector<std::int16_t> m_buffer;
    std::atomic<int> m_wanted{-1};
    std::atomic<float> m_volume{0.6f};
    std::atomic<bool> m_ducked{false};
    std::atomic<float> m_stinger_seconds{0};
    std::atomic<unsigned> m_stinger{0};  // counts the stingers asked for

    // The audio thread's own state.
    int m_current = -1;
    float m_fade = 0;  // 0..1: the track's fade in and out
    float m_gain = 0;  // smoothed volume and duck
    unsigned m_stinger_seen = 0;
    long m_stinger_left = 0;  // samples the music stays dipped
};

}  // namespace kairon::frontend
