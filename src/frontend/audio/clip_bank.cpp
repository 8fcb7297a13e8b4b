/*
 * Walks the project's clips once and gives each a sample vector, synthesised or decoded, plus an
 * index entry under its name. A failure adds a line to the problems and the walk goes on.
 */
#include "frontend/audio/clip_bank.h"

#include <exception>

#include "frontend/audio/sound_file.h"
#include "frontend/audio/synth.h"

namespace kairon::frontend {

clip_bank load_clips(const project& p, const asset_source* source,
                     std::vector<std::string>& problems) {
    clip_bank bank;
    for (const auto& [name, desc] : p.clips) {
        // The size before the push is this clip's position, so each path below must push exactly
        // once, a failed clip too.
        bank.index[name] = static_cast<int>(bank.samples.size());
        if (!source || desc.file.empty()) {
            clip_desc named = desc;
            named.name = name;
            bank.samples.push_back(synthesise(named, k_sample_rate));
            continue;
        }
        std::vector<float> samples;
        std::string why;
        try {
            const auto bytes = source->try_read(desc.file);
            if (!bytes)
                why = "no such file";
            else
                decode_vorbis(*bytes, k_sample_rate, samples, why);
        } catch (const std::exception& e) {
            why = e.what();
        }
        if (!why.empty()) {
            std::string line = source->where(desc.file);
            line += ": " + why;
            line += "; the clip \"" + name + "\" is silent";
            problems.push_back(std::move(line));
            // Drops whatever a failed decode left behind; the mixer starts no voice for an empty
            // clip.
            samples.clear();
        }
        bank.samples.push_back(std::move(samples));
    }
    return bank;
}

}  // namespace kairon::frontend
