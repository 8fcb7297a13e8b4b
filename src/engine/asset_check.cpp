// `kairon check`: every file of the folders is read once, named by the project or not, and
// every bad one is said, once, in that one pass.
#include <algorithm>
#include <filesystem>

#include "engine/loader/library_loader.h"
#include "engine/scene_loader.h"

namespace kairon {

namespace {
namespace fs = std::filesystem;

// The .json stems of a folder. An entry that is not a readable plain file is listed all the
// same, so that reading it says what is wrong with it; a folder that cannot be listed is one
// problem of its own. Listing folders is for the desktop tools alone: the game reads only
// what is named.
std::vector<std::string> json_stems(const std::string& dir, std::vector<std::string>& problems) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir, ec))) return {};
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec)
        problems.push_back(
            load_error(dir, "", "cannot list the folder (" + ec.message() + ")").what());
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    out.reserve(files.size());
    for (const auto& f : files) out.push_back(f.stem().string());
    return out;
}

}  // namespace

asset_check check_all_assets(const std::string& dir, const catalogue& types) {
    return check_all_assets(dir, file_source(dir), types);
}

asset_check check_all_assets(const std::string& dir, const asset_source& source,
                             const catalogue& types) {
    asset_check out;
    std::vector<std::string>& problems = out.problems;
    auto lib = std::make_unique<asset_library>();
    try {
        lib->project = load_project(source);
    } catch (const load_error& e) {
        problems.push_back(e.what());
        return out;
    }
    try {
        check_required_settings(lib->project, types);
    } catch (const load_error& e) {
        problems.push_back(e.what());
    }
    loader::library_loader loader(*lib, types, &source);
    // A bad template is met again by every file that names it, with the same line: each bad
    // file is said once.
    const auto problem = [&](const load_error& e) {
        if (std::find(problems.begin(), problems.end(), e.what()) == problems.end())
            problems.push_back(e.what());
    };
    for (const auto& stem : json_stems(dir + "/templates", problems)) {
        try {
            const json_document nothing;
            const std::string file = source.where("templates/" + stem + ".json");
            loader.get(stem, node(nothing, file));
        } catch (const load_error& e) {
            problem(e);
        }
    }
    for (const auto& stem : json_stems(dir + "/scenes", problems)) {
        try {
            const std::string asset = "scenes/" + stem + ".json";
            const std::string file = source.where(asset);
            lib->scenes[stem] = loader.scene(parse_json(source.read(asset), file), file, stem);
        } catch (const load_error& e) {
            problem(e);
        }
    }
    for (const auto& [face, name] : lib->project.fonts) {
        try {
            (void)source.read(name);
        } catch (const load_error& e) {
            problem(e);
        }
    }
    // What the game loads is all read by now; what is left to find is a scene the project
    // names that has no file.
    if (problems.empty()) {
        try {
            loader::load_named_scenes(*lib, source, loader);
        } catch (const load_error& e) {
            problems.push_back(e.what());
        }
    }
    if (problems.empty()) out.library = std::move(lib);
    return out;
}

std::vector<std::string> check_assets(const std::string& dir, const catalogue& types) {
    return check_all_assets(dir, types).problems;
}

}  // namespace kairon
