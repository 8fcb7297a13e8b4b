// Reads the project: project.json, the scenes it names (scenes/NAME.json) and the templates
// they name (templates/NAME.json), checked against the catalogue of behaviour types. No
// folder is listed but by `check_assets`. A bad file stops the load with one line,
// `FILE:/json/pointer: message` (load_error); nothing half-loaded is ever run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/catalogue.h"
#include "engine/json_reader.h"
#include "engine/loader/project_reader.h"
#include "engine/world.h"

namespace kairon {

// The whole project; throws load_error at the first bad file. From a folder of plain files,
// or from any source (the window reads through SDL, which reaches inside an APK).
std::unique_ptr<asset_library> load_assets(const asset_source& source, const catalogue& types);
std::unique_ptr<asset_library> load_assets(const std::string& dir, const catalogue& types);

// The project and only the scenes it names that are in `first` (with what they use); any
// other scene it names is read when the world first asks for it, so a command that runs one
// scene reads no other. Every scene, read or not, is checked by `kairon check`. `source` and
// `types` must outlive the library; a bad file met later throws load_error from the world's
// frame or scene load that read it.
std::unique_ptr<asset_library> load_assets_on_demand(const asset_source& source,
                                                     const catalogue& types,
                                                     const std::vector<std::string>& first);

// A template by name with the templates it names, into `lib`: for tools and tests that
// instantiate a template no scene names. Throws load_error; an unknown name is one.
const entity_template* load_template(asset_library& lib, const asset_source& source,
                                     const catalogue& types, const std::string& name);

// Every file of a folder of plain files checked in one pass, named or not, and the fonts
// project.json names: one line per bad file, and, when all is well, the library of every
// scene and template the folder holds.
struct asset_check {
    std::vector<std::string> problems;
    std::unique_ptr<asset_library> library;  // null unless problems is empty
};
asset_check check_all_assets(const std::string& dir, const catalogue& types);
// The same, with the folder `dir` listed and its files read through `source` (tests).
asset_check check_all_assets(const std::string& dir, const asset_source& source,
                             const catalogue& types);
// The problems alone; empty when all is well.
std::vector<std::string> check_assets(const std::string& dir, const catalogue& types);

// A scene from any file, against an already loaded project (its name is the file's stem).
// With a source, the templates and sheets it names that `assets` does not hold yet are read
// from there; without, they must be in `assets` already.
std::unique_ptr<scene_desc> load_scene_file(const std::string& path, asset_library& assets,
                                            const catalogue& types,
                                            const asset_source* source = nullptr);

// A template from text (tests, fuzzing); templates it names must already be in `assets`.
std::unique_ptr<entity_template> parse_template(const std::string& text, const std::string& file,
                                                const std::string& name, asset_library& assets,
                                                const catalogue& types);

// A scene from text (tests, fuzzing); `file` names it in errors.
std::unique_ptr<scene_desc> parse_scene(const std::string& text, const std::string& file,
                                        const std::string& name, asset_library& assets,
                                        const catalogue& types);

}  // namespace kairon
