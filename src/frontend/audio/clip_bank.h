// The clips the mixer plays, made once before the audio device opens: a clip that names a file
// is that file decoded (Ogg Vorbis, read through the asset source); a missing or damaged file
// leaves its clip silent, with one line saying which and why; a clip without a file, or every
// clip when there is no asset source (the tests, the demo), is synthesised from its numbers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/project.h"

namespace kairon::frontend {

struct clip_bank {
    std::map<std::string, int, std::less<>> index;  // a clip's name to its samples
    std::vector<std::vector<float>> samples;        // mono, at k_sample_rate; empty: silent
};

clip_bank load_clips(const project& p, const asset_source* source,
                     std::vector<std::string>& problems);

}  // namespace kairon::frontend
