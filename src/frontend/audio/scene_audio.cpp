/*
 * Collects the track names of the loaded scenes, opens the output with them and turns each failure
 * into a line of text.
 */
#include "frontend/audio/scene_audio.h"

#include <set>
#include <string>
#include <vector>

#include "engine/world.h"

namespace kairon::frontend {

std::string scene_music(const asset_library& lib, std::string_view scene) {
    const auto it = lib.scenes.find(scene);
    return it != lib.scenes.end() ? it->second->music : std::string();
}

std::unique_ptr<audio_output> open_scene_audio(const asset_library& lib, const asset_source* source,
                                               std::ostream& err) {
    // A set, since several scenes may share a track; it also fixes the loading order by name.
    std::set<std::string> named;
    for (const auto& [name, scene] : lib.scenes)
        if (!scene->music.empty()) named.insert(scene->music);
    std::vector<std::string> bad_files;
    auto audio = std::make_unique<audio_output>(
        lib.project, source, std::vector<std::string>(named.begin(), named.end()), &bad_files);
    for (const std::string& b : bad_files) err << "kairon: " << b << "\n";
    // A failed device is only reported: the caller still gets an object, never null.
    if (!audio->ok()) err << "kairon: no sound (" << audio->problem() << "); playing silently\n";
    return audio;
}

}  // namespace kairon::frontend
