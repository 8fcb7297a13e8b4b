// The mixer between the engine thread and the audio device's callback. The engine thread
// posts play and stop commands into a lock-free single-producer, single-consumer queue; the
// callback takes them at the start of each buffer and mixes its voices. The clips are made
// before the device opens and are read-only afterwards, so the callback never locks, never
// allocates and never waits. Stops and restarts fade over a few milliseconds, so nothing
// crackles; the mute ramps the same way.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kairon::frontend {

// A fixed-size queue for one producer thread and one consumer thread.
template <class T, std::size_t N>
class spsc_queue {
    static_assert((N & (N - 1)) == 0, "the capacity is a power of two");

public:
    // Producer side; false when full (the command is dropped).
    bool push(const T& value) {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head - m_tail.load(std::memory_order_acquire) == N) return false;
        m_items[head & (N - 1)] = value;
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }
    // Consumer side; false when empty.
    bool pop(T& out) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail == m_head.load(std::memory_order_acquire)) return false;
        out = m_items[tail & (N - 1)];
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> m_items{};
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

class music_player;

class mixer {
public:
    using source_id = std::uint64_t;  // one audio source of one entity
    // Sources with this bit are the window's own (its cues and stingers): a scene's end,
    // stop_all, leaves them to finish.
    static constexpr source_id k_window_source = source_id{1} << 63;

    // Takes the clips (mono samples) it will ever play, by index.
    explicit mixer(std::vector<std::vector<float>> clips, int sample_rate);

    // The music under the effects; set before the audio thread starts.
    void set_music(music_player* m) { m_music = m; }

    // ---- the engine thread ----
    // Plays a clip from its start on a source; a source plays one clip at a time. `rate`
    // plays it faster and higher (1: as made), within 0.5..2.
    void play(source_id source, int clip, float gain, bool loop, float rate = 1);
    void stop(source_id source);
    void stop_all();  // every source of the world
    void set_muted(bool muted) { m_muted.store(muted, std::memory_order_relaxed); }
    bool muted() const { return m_muted.load(std::memory_order_relaxed); }
    // Every effect's gain is scaled by this (0..1).
    void set_effects_volume(float v) {
        m_effects.store(v < 0 ? 0 : v > 1 ? 1 : v, std::memory_order_relaxed);
    }
    std::size_t dropped() const { return m_dropped; }
    const std::vector<float>& clip(int i) const { return m_clips[static_cast<std::size_t>(i)]; }
    int clip_count() const { return static_cast<int>(m_clips.size()); }

    // ---- the audio thread ----
    // Mixes `frames` mono samples into `out`, each within -1..1.
    void mix(float* out, int frames);
    int playing() const;  // voices sounding (for tests)

    static constexpr int k_voices = 32;
    // The effects bus compresses what goes over its threshold by its ratio, and the music
    // dips under loud effects, down to this share of itself, so a fight stays clear.
    static constexpr float k_bus_threshold = 0.85f;  // -1.4 dBFS: a lone effect passes as made
    static constexpr float k_bus_ratio = 4;
    static constexpr float k_music_dip = 0.6f;
    static constexpr float k_knee = 0.7f;        // the limiter leaves what is under it alone
    static constexpr float k_ceiling = 0.9999f;  // and never lets a sample reach full scale

private:
    struct command {
        enum class kind : std::uint8_t { play, stop, stop_all } what = kind::stop;
        source_id source = 0;
        int clip = 0;
        float gain = 1;
        bool loop = false;
        float rate = 1;
    };
    struct voice {
        bool active = false;
        source_id source = 0;
        const std::vector<float>* clip = nullptr;
        double position = 0;  // samples into the clip, between two at a rate other than 1
        double rate = 1;
        float gain = 1;
        bool loop = false;
        int fade_left = 0;  // samples of fade-out left; 0: not fading
    };

    void apply(const command& c);
    void fade_out(voice& v);

    const std::vector<std::vector<float>> m_clips;
    music_player* m_music = nullptr;
    const int m_fade_samples;
    const float m_attack, m_release;  // the bus envelope's steps a sample
    spsc_queue<command, 256> m_commands;
    std::atomic<bool> m_muted{false};
    std::atomic<float> m_effects{1};
    std::size_t m_dropped = 0;  // engine thread only

    // The audio thread's own state.
    std::array<voice, k_voices> m_voices{};
    float m_level = 1;  // the mute ramp
    float m_bus = 0;    // the effects' envelope
    std::array<float, 1024> m_music_part{};
};

}  // namespace kairon::frontend
