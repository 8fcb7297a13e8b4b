// Sound synthesis from the clip catalogue: each clip is a wave (square, triangle, sine, saw or
// noise) whose pitch sweeps from `frequency` to `frequency_end` over `duration`, shaped by an
// envelope that starts and ends at silence (no click), at the clip's volume. Clips are made
// once, before the audio device opens, and are never changed afterwards.
#pragma once

#include <vector>

#include "engine/project.h"

namespace kairon::frontend {

constexpr int k_sample_rate = 48000;  // hertz

// Mono samples within -volume..volume.
std::vector<float> synthesise(const clip_desc& clip, int sample_rate = k_sample_rate);

}  // namespace kairon::frontend
