// project.json: layers, the collision matrix, physics, the build order, the entry scene, the
// settings, the clip catalogue and the fonts. A bad file throws load_error.
#pragma once

#include <string>
#include <string_view>

#include "engine/asset_source.h"
#include "engine/catalogue.h"
#include "engine/project.h"

namespace kairon {

// project.json alone; or from text (tests, fuzzing), `file` naming it in errors.
project load_project(const std::string& path);
project load_project(const asset_source& source);
project parse_project(std::string_view text, const std::string& file);

// The settings the registered behaviours read are part of a valid project: throws load_error
// naming the first one missing.
void check_required_settings(const project& p, const catalogue& types);

}  // namespace kairon
