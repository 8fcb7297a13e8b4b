// An entity's "audio" sources, in order: a clip of project.json's catalogue by name, or
// {"clip", "volume", "loop"}.
#pragma once

#include <vector>

#include "engine/audio.h"
#include "engine/json_reader.h"
#include "engine/project.h"

namespace kairon::loader {

std::vector<audio_desc> read_audio(const node& n, const project& p);

}  // namespace kairon::loader
