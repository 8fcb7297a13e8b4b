#include "frontend/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "frontend/audio/music.h"

namespace kairon::frontend {

mixer::mixer(std::vector<std::vector<float>> clips, int sample_rate)
    : m_clips(std::move(clips)),
      m_fade_samples(std::max(1, sample_rate / 200)),  // 5 ms
      // The envelope rises within 2 ms, so a blow's front is caught, and falls over 150 ms,
      // so the bus does not flutter with each wave.
      m_attack(1 - std::exp(-1.0f / (0.002f * static_cast<float>(std::max(1, sample_rate))))),
      m_release(1 - std::exp(-1.0f / (0.15f * static_cast<float>(std::max(1, sample_rate))))) {}

void mixer::play(source_id source, int clip, float gain, bool loop, float rate) {
    if (clip < 0 || clip >= static_cast<int>(m_clips.size())) return;
    if (!(rate > 0.5f)) rate = 0.5f;  // NaN too
    if (rate > 2) rate = 2;
    if (!m_commands.push({command::kind::play, source, clip, gain, loop, rate})) ++m_dropped;
}

void mixer::stop(source_id source) {
    if (!m_commands.push({command::kind::stop, source, 0, 0, false})) ++m_dropped;
}

void mixer::stop_all() {
    if (!m_commands.push({command::kind::stop_all, 0, 0, 0, false})) ++m_dropped;
}

void mixer::fade_out(voice& v) {
    if (v.active && v.fade_left == 0) v.fade_left = m_fade_samples;
}

void mixer::apply(const command& c) {
    switch (c.what) {
        case command::kind::stop_all:
            for (voice& v : m_voices)
                if (!(v.source & k_window_source)) fade_out(v);
            return;
        case command::kind::stop:
            for (voice& v : m_voices)
                if (v.source == c.source) fade_out(v);
            return;
        case command::kind::play: {
            // A restart lets the old sound fade while the new one starts.
            for (voice& v : m_voices)
                if (v.source == c.source) fade_out(v);
            voice* slot = nullptr;
            for (voice& v : m_voices)
                if (!v.active) {
                    slot = &v;
                    break;
                }
            if (!slot) {  // all busy: take the one furthest through its clip
                slot = &*std::max_element(
                    m_voices.begin(), m_voices.end(),
                    [](const voice& a, const voice& b) { return a.position < b.position; });
            }
            *slot = voice{
                true,   c.source, &m_clips[static_cast<std::size_t>(c.clip)],
                0,      c.rate,   std::isfinite(c.gain) ? std::clamp(c.gain, 0.0f, 1.0f) : 0.0f,
                c.loop, 0};
            if (slot->clip->empty()) slot->active = false;
            return;
        }
    }
}

void mixer::mix(float* out, int frames) {
    command c;
    while (m_commands.pop(c)) apply(c);
    std::fill(out, out + frames, 0.0f);

    const float effects = m_effects.load(std::memory_order_relaxed);
    for (voice& v : m_voices) {
        if (!v.active) continue;
        const std::vector<float>& clip = *v.clip;
        const auto size = static_cast<double>(clip.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                v.position = std::fmod(v.position, size);
            }
            float g = v.gain * effects;
            if (v.fade_left > 0) {
                g *= static_cast<float>(v.fade_left) / static_cast<float>(m_fade_samples);
                if (--v.fade_left == 0) {
                    v.active = false;
                    break;
                }
            }
            // Between two samples, the line through them; a loop's last leans on its first.
            const auto j = static_cast<std::size_t>(v.position);
            const auto f = static_cast<float>(v.position - static_cast<double>(j));
            const float next = j + 1 < clip.size() ? clip[j + 1] : v.loop ? clip[0] : 0.0f;
            out[i] += (clip[j] + (next - clip[j]) * f) * g;
            v.position += v.rate;
        }
    }

    // The effects bus, then the music under it.
    const float exponent = 1 / k_bus_ratio - 1;
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, static_cast<int>(m_music_part.size()));
        std::fill(m_music_part.begin(), m_music_part.begin() + n, 0.0f);
        if (m_music) m_music->render(m_music_part.data(), n);
        for (int i = 0; i < n; ++i) {
            float& x = out[done + i];
            const float a = std::fabs(x);
            m_bus += (a > m_bus ? m_attack : m_release) * (a - m_bus);
            const float over = m_bus / k_bus_threshold;
            if (over > 1) x *= std::pow(over, exponent);
            const float dip = 1 - (1 - k_music_dip) * std::min(1.0f, over);
            x += m_music_part[static_cast<std::size_t>(i)] * dip;
        }
        done += n;
    }

    // The mute ramps over the fade time. A limiter keeps loud moments from clipping: straight
    // up to its knee, so one sound or the music alone passes as it was made, then bending
    // smoothly towards full scale, never reaching it.
    const float target = muted() ? 0.0f : 1.0f;
    const float ramp = 1.0f / static_cast<float>(m_fade_samples);
    for (int i = 0; i < frames; ++i) {
        if (m_level < target) m_level = std::min(target, m_level + ramp);
        if (m_level > target) m_level = std::max(target, m_level - ramp);
        const float x = out[i] * m_level;
        const float a = std::fabs(x);
        if (a > k_knee) {
            const float y = k_knee + (1 - k_knee) * std::tanh((a - k_knee) / (1 - k_knee));
            out[i] = std::min(y, k_ceiling) * (x > 0 ? 1.0f : -1.0f);
        } else {
            out[i] = x;
        }
    }
}

int mixer::playing() const {
    return static_cast<int>(
        std::count_if(m_voices.begin(), m_voices.end(), [](const voice& v) { return v.active; }));
}

}  // namespace kairon::frontend
