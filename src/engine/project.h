// The project's settings (assets/project.json): layer names, the layer that ray casts ignore,
// the collision matrix, physics, the build order, the entry scene, the clip catalogue and
// named settings such as the ad-unit identifiers, and the font files.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics.h"

namespace kairon {

// A sound: a file of the assets (Ogg Vorbis) the front-end decodes, or, without one, a sweep
// the front-end synthesises from these numbers.
struct clip_desc {
    std::string name;
    std::string file;             // an asset name ("sounds/hit.ogg"); empty: synthesised
    std::string wave = "square";  // square, triangle, sine, saw, noise
    float frequency = 440;        // hertz at the start
    float frequency_end = 440;    // hertz at the end (a sweep)
    float duration = 0.2f;        // seconds
    float volume = 0.5f;          // 0..1
};

struct project {
    std::string file;
    std::array<std::string, 32> layers;  // empty names are unused layers
    int raycast_ignore_layer = 2;
    std::array<std::uint32_t, 32> matrix;  // bit b of matrix[a]: layers a and b meet
    physics_settings physics;
    std::vector<std::string> build_order;
    std::string entry_scene;
    std::map<std::string, std::string, std::less<>> settings;
    std::map<std::string, clip_desc, std::less<>> clips;
    // The text faces, "regular" and "bold", each an asset name ("fonts/DejaVuSans.ttf").
    std::map<std::string, std::string, std::less<>> fonts;

    project() { matrix.fill(0xffffffffu); }

    // The number of the layer with that name, -1 when there is none.
    int layer(std::string_view name) const;
    // A named setting. A missing one is authored data that is not there, like an empty
    // reference: it throws missing_reference naming the key, which the engine's guard turns
    // into one error line instead of ending the program.
    const std::string& setting(std::string_view key) const;
    // The build index of a scene, -1 when the build order does not hold it.
    int build_index(std::string_view scene) const;
};

}  // namespace kairon
