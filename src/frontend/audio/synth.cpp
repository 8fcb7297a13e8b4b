#include "frontend/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kairon::frontend {
namespace {

constexpr double k_pi = 3.14159265358979323846;
constexpr double k_attack = 0.004;  // seconds: long enough not to click, short enough to hit

float finite_or(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Percussive waves decay from the start; tonal ones hold, then fall away.
double envelope(const std::string& wave, double t, double duration) {
    const double u = t / duration;
    const double attack = std::min(1.0, t / std::min(k_attack, duration / 4));
    double body;
    if (wave == "noise" || wave == "saw")
        body = (1 - u) * (1 - u);
    else if (wave == "square")
        body = 1 - u;
    else
        body = u < 0.6 ? 1.0 : 0.5 + 0.5 * std::cos((u - 0.6) / 0.4 * k_pi);
    return attack * body;
}

}  // namespace

std::vector<float> synthesise(const clip_desc& clip, int sample_rate) {
    const double duration = std::clamp(static_cast<double>(finite_or(clip.duration, 0)), 0.0, 10.0);
    const double volume = std::clamp(static_cast<double>(finite_or(clip.volume, 0)), 0.0, 1.0);
    const double f0 =
        std::clamp(static_cast<double>(finite_or(clip.frequency, 440)), 20.0, 20000.0);
    const double f1 =
        std::clamp(static_cast<double>(finite_or(clip.frequency_end, 440)), 20.0, 20000.0);
    const auto count = static_cast<std::size_t>(std::llround(duration * sample_rate));
    std::vector<float> out(count);
    if (count < 2) return std::vector<float>(count, 0.0f);

    // Noise is held for one period of the swept pitch, so a low pitch rumbles and a high one
    // hisses; its generator is seeded by the clip's name, so a clip sounds the same each run.
    std::uint32_t seed = 2166136261u;
    for (char c : clip.name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    if (seed == 0) seed = 1;
    auto next_noise = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return static_cast<double>(seed) / 2147483648.0 - 1.0;
    };

    double phase = 0;  // cycles
    double held = next_noise();
    const double ratio = f1 / f0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        const double u = t / duration;
        const double f = f0 * std::pow(ratio, u);  // an even sweep to the ear
        const double before = phase;
        phase += f / sample_rate;
        if (std::floor(phase) != std::floor(before)) held = next_noise();
        const double p = phase - std::floor(phase);
        double s;
        if (clip.wave == "sine")
            s = std::sin(2 * k_pi * p);
        else if (clip.wave == "triangle")
            s = 1 - 4 * std::fabs(p - 0.5);
        else if (clip.wave == "saw")
            s = 2 * p - 1;
        else if (clip.wave == "noise")
            s = held;
        else
            s = p < 0.5 ? 0.8 : -0.8;  // square, a little softer: it is the loudest wave
        out[i] = static_cast<float>(s * envelope(clip.wave, t, duration) * volume);
    }
    out.back() = 0;
    return out;
}

}  // namespace kairon::frontend
