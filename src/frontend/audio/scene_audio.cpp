#include "frontend/audio/scene_audio.h"

#include <set>
#include <string>
#include <vector>

#include "engine/world.h"

namespace kairon::frontend {

std::unique_ptr<audio_output> open_scene_audio(const asset_library& lib, const asset_source* source,
                                               std::ostream& err) {
    std::set<std::string> named;
    for (const auto& [name, scene] : lib.scenes)
        if (!scene->music.empty()) named.insert(scene->music);
    std::vector<std::string> bad_tracks;
    auto audio = std::make_unique<audio_output>(
        lib.project, source, std::vector<std::string>(named.begin(), named.end()), &bad_tracks);
    for (const std::string& b : bad_tracks)
        err << "kairon: " << b << "; that music is not played\n";
    if (!audio->ok()) err << "kairon: no sound (" << audio->problem() << "); playing silently\n";
    return audio;
}

}  // namespace kairon::frontend
