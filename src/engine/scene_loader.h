// Reads the project folder: project.json, templates/*.json and scenes/*.json, checked against
// the catalogue of behaviour types. A bad file stops the load with one line,
// `FILE:/json/pointer: message` (load_error); nothing half-loaded is ever run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "engine/json_reader.h"
#include "engine/world.h"

namespace kairon {

// project.json alone; or from text (tests, fuzzing), `file` naming it in errors.
project load_project(const std::string& path);
project parse_project(std::string_view text, const std::string& file);

// The whole project; throws load_error at the first bad file.
std::unique_ptr<asset_library> load_assets(const std::string& dir, const catalogue& types);

// Every file checked; one line per bad file, empty when all is well.
std::vector<std::string> check_assets(const std::string& dir, const catalogue& types);

// A scene from any file, against an already loaded project (its name is the file's stem).
std::unique_ptr<scene_desc> load_scene_file(const std::string& path, asset_library& assets, const catalogue& types);

// A template from text (tests, fuzzing); templates it names must already be in `assets`.
std::unique_ptr<entity_template> parse_template(const std::string& text, const std::string& file, const std::string& name,
                                               asset_library& assets, const catalogue& types);

// A scene from text (tests, fuzzing); `file` names it in errors.
std::unique_ptr<scene_desc> parse_scene(const std::string& text, const std::string& file, const std::string& name,
                                        asset_library& assets, const catalogue& types);

}  // namespace kairon
