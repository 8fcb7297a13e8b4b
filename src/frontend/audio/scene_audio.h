// The sound for a session over a set of scenes: the device opened with every track the loaded
// scenes name, each once, and a line on `err` for each track or sound file that cannot be
// played and when there is no device at all (the game then plays silently).
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "frontend/audio/audio_output.h"

namespace kairon {
struct asset_library;
class asset_source;
}  // namespace kairon

namespace kairon::frontend {

// The track a scene names ("music"); empty for none, or for a scene not loaded.
std::string scene_music(const asset_library& lib, std::string_view scene);

std::unique_ptr<audio_output> open_scene_audio(const asset_library& lib, const asset_source* source,
                                               std::ostream& err);

}  // namespace kairon::frontend
