// The game as a command loads it: the assets and the build id a recording names
// (engine/build_id.h), from the program's version and the files the load read.
#pragma once

#include <memory>
#include <string>

#include "engine/asset_source.h"
#include "engine/world.h"

namespace kairon::app {

// The program's version (CMake's project version).
std::string game_version();

struct loaded_game {
    std::unique_ptr<asset_library> assets;
    std::string build;
};

// Throws load_error as load_assets does.
loaded_game load_game(const asset_source& source);

}  // namespace kairon::app
