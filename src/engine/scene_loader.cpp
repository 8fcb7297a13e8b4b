/*
 * Each load fills an asset_library through a library_loader that lives only for that call, so what
 * must outlast it is kept in the library. Project settings are read and checked before the scenes.
 * The entry points differ in when scenes are read and in whether the loader has a source to fetch
 * missing templates from.
 */
#include "engine/scene_loader.h"

#include <filesystem>

#include "engine/loader/library_loader.h"

namespace kairon {

std::unique_ptr<asset_library> load_assets(const asset_source& source, const catalogue& types) {
    auto lib = std::make_unique<asset_library>();
    lib->project = load_project(source);
    check_required_settings(lib->project, types);
    loader::library_loader loader(*lib, types, &source);
    loader::load_named_scenes(*lib, source, loader);
    return lib;
}

// The temporary file_source lasts until the full load returns, which is enough because this path
// installs no later reader.
std::unique_ptr<asset_library> load_assets(const std::string& dir, const catalogue& types) {
    return load_assets(file_source(dir), types);
}

std::unique_ptr<asset_library> load_assets_on_demand(const asset_source& source,
                                                     const catalogue& types,
                                                     const std::vector<std::string>& first) {
    auto lib = std::make_unique<asset_library>();
    lib->project = load_project(source);
    check_required_settings(lib->project, types);
    // The closure sits inside the library, so it holds a plain pointer; owning it there would be a
    // cycle. Returning the unique_ptr leaves the library's address unchanged, but copying or
    // moving the library object itself would leave the closure pointing at the old one.
    asset_library* held = lib.get();
    lib->read_scene = [held, &source, &types](std::string_view name) {
        return loader::read_named_scene(*held, source, types, name);
    };
    for (const std::string& name : first) loader::read_named_scene(*lib, source, types, name);
    return lib;
}

const entity_template* load_template(asset_library& lib, const asset_source& source,
                                     const catalogue& types, const std::string& name) {
    loader::library_loader loader(lib, types, &source);
    const json_document nothing;
    // The name "crate" becomes "templates/crate.json", and the empty document's node carries that
    // place into the lookup.
    const std::string file = source.where("templates/" + name + ".json");
    return loader.get(name, node(nothing, file));
}

std::unique_ptr<scene_desc> load_scene_file(const std::string& path, asset_library& assets,
                                            const catalogue& types, const asset_source* source) {
    loader::library_loader loader(assets, types, source);
    // The path "levels/cave.json" gives the scene name "cave".
    return loader.scene(read_json_file(path), path, std::filesystem::path(path).stem().string());
}

std::unique_ptr<entity_template> parse_template(const std::string& text, const std::string& file,
                                                const std::string& name, asset_library& assets,
                                                const catalogue& types) {
    // The null source leaves only templates already in `assets` to resolve names against.
    loader::library_loader loader(assets, types, nullptr);
    return loader.from_json(parse_json(text, file), file, name);
}

std::unique_ptr<scene_desc> parse_scene(const std::string& text, const std::string& file,
                                        const std::string& name, asset_library& assets,
                                        const catalogue& types) {
    loader::library_loader loader(assets, types, nullptr);
    return loader.scene(parse_json(text, file), file, name);
}

}  // namespace kairon
