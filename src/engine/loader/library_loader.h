// Reads scenes, templates and sprite sheets into an asset library. Templates and sheets load
// on first use and stay in the library, so a template named in a field or nested in another
// is read once, before what names it, and a cycle of templates is found rather than followed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_source.h"
#include "engine/catalogue.h"
#include "engine/json_reader.h"
#include "engine/world.h"

namespace kairon::loader {

// A scene's or template's file name: no folders, no hidden files, and no NUL or other control
// character (a NUL would cut the path short, so that "a.json\0" named the file a.json under
// another name).
bool plain_file_name(const std::string& name);

class library_loader {
public:
    // Without a source, only templates and sheets already in the library can be named.
    library_loader(asset_library& lib, const catalogue& types, const asset_source* source)
        : m_lib(lib), m_types(types), m_source(source) {}

    // templates/NAME.json; an error is reported at `where`, the node that names it.
    const entity_template* get(const std::string& name, const node& where);
    // A sheet by the name scenes give it, "sprites/NAME.json".
    const sprite_sheet* sheet(const std::string& name, const node& where);

    std::unique_ptr<entity_template> from_json(const json_document& j, const std::string& file,
                                               const std::string& name);
    std::unique_ptr<scene_desc> scene(const json_document& j, const std::string& file,
                                      const std::string& name);

private:
    asset_library& m_lib;
    const catalogue& m_types;
    const asset_source* m_source;
    std::vector<std::string> m_loading;
};

// The scenes the game can reach: the build order, then the entry scene, each read by the name
// project.json gives it unless `lib` holds it already; a name that is not a plain file name
// has no file.
void load_named_scenes(asset_library& lib, const asset_source& source, library_loader& loader);

// One of those scenes by name, read unless `lib` holds it; null for a name project.json does
// not give. Throws load_error as a full load would for the same file.
const scene_desc* read_named_scene(asset_library& lib, const asset_source& source,
                                   const catalogue& types, std::string_view name);

}  // namespace kairon::loader
