/*
 * Builds templates, sheets and scenes from JSON and keeps them in the asset library. A scene or
 * template is read by an entity_reader whose two lookups lead back to get and sheet, so naming an
 * asset loads it on the spot, recursively for templates. Finished templates and sheets are cached
 * by name in the library, while m_loading holds the templates still being read. The functions at
 * the end find scenes by the names in project.json and report a missing file at the entry that
 * names it.
 */
#include "engine/loader/library_loader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/loader/entity_reader.h"
#include "engine/loader/values.h"

namespace kairon::loader {

namespace {

// A scene or a template that would pass the world's physics limits on its own.
void check_physics_need(const node& where, const physics_need& n, const char* what) {
    // Both limits are inclusive: exactly k_max_bodies bodies still pass.
    if (n.bodies <= k_max_bodies && n.shapes <= k_max_shapes) return;
    where.fail(std::string(what) + " holds " + std::to_string(n.bodies) + " physics bodies and " +
               std::to_string(n.shapes) + " shapes; at most " + std::to_string(k_max_bodies) +
               " bodies and " + std::to_string(k_max_shapes) + " shapes");
}

}  // namespace

// The name becomes part of an asset path, so separators of both kinds are refused on every
// platform. The cast to unsigned char matters where char is signed: the bytes of a non-ASCII UTF-8
// name would otherwise be negative and count as control characters.
bool plain_file_name(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Looks in the library first, then among the templates being read, and only then in the source.
// The pointer returned belongs to the library.
const entity_template* library_loader::get(const std::string& name, const node& where) {
    if (auto it = m_lib.templates.find(name); it != m_lib.templates.end()) return it->second.get();
    // A name found here is being read further up the call stack. If a names b and b names a, the
    // second request for a fails with the chain "a -> b -> a".
    if (std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end()) {
        std::string chain;
        for (const auto& l : m_loading) chain += l + " -> ";
        where.fail("cycle of templates: " + chain + name);
    }
    // Checked before the path is built, and with the same message as an absent file.
    if (!m_source || !plain_file_name(name)) where.fail("unknown template \"" + name + "\"");
    const std::string asset = "templates/" + name + ".json";
    auto text = m_source->try_read(asset);
    if (!text) where.fail("unknown template \"" + name + "\"");
    const std::string file = m_source->where(asset);
    // Pushed before from_json, which may call get again for nested templates and has to see this
    // name.
    m_loading.push_back(name);
    std::unique_ptr<entity_template> t;
    try {
        t = from_json(parse_json(*text, file), file, name);
    } catch (...) {
        // Taken off on failure too; otherwise a later request for this name through the same
        // loader would be reported as a cycle.
        m_loading.pop_back();
        throw;
    }
    m_loading.pop_back();
    const entity_template* out = t.get();
    // Stored only once complete, so the library holds no half-read template. The move hands over
    // ownership but leaves the object where it is, so `out` stays valid.
    m_lib.templates[name] = std::move(t);
    return out;
}

// Works like get but without a cycle check, since parsing a sheet is given no way back into the
// loader.
const sprite_sheet* library_loader::sheet(const std::string& name, const node& where) {
    if (auto it = m_lib.sheets.find(name); it != m_lib.sheets.end()) return it->second.get();
    const std::string prefix = "sprites/";
    // Without the prefix the base stays empty and fails the length test below. "sprites/hero.json"
    // gives "hero.json", while "sprites/.json" gives just the five characters of the extension and
    // is refused as well.
    const std::string base =
        name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : std::string();
    if (base.size() <= 5 || base.compare(base.size() - 5, 5, ".json") != 0 ||
        !plain_file_name(base))
        where.fail("a sheet is named \"sprites/NAME.json\", not \"" + name + "\"");
    // Without a source the text stays empty and the call fails below, so m_source is not null once
    // the text is there.
    std::optional<std::string> text;
    if (m_source) text = m_source->try_read(name);
    if (!text) where.fail("no sprite sheet " + name);
    const std::string file = m_source->where(name);
    auto s = std::make_unique<sprite_sheet>(
        parse_sprite_sheet(parse_json(*text, file), file, name, *m_source));
    const sprite_sheet* out = s.get();
    m_lib.sheets[name] = std::move(s);
    return out;
}

// Reads the tree into a local vector of one root, because finish works on a list of roots, and
// moves it into the template at the end. Targets are numbers rather than pointers, so they survive
// the move.
std::unique_ptr<entity_template> library_loader::from_json(const json_document& j,
                                                           const std::string& file,
                                                           const std::string& name) {
    auto t = std::make_unique<entity_template>();
    t->name = name;
    t->file = file;
    entity_reader r(
        m_lib.project, m_types, [this](const std::string& n, const node& w) { return get(n, w); },
        [this](const std::string& n, const node& w) { return sheet(n, w); }, true);
    std::vector<entity_desc> roots(1);
    const node root(j, file);
    // Refused before reading, as read_entity itself would accept an instance here.
    if (root.has("template"))
        root.at("template").fail("a template's root is an entity of its own, not another template");
    r.read_entity(root, roots[0], 0);
    // A nameless root takes the template's name, the one it was requested by.
    if (roots[0].name.empty()) roots[0].name = name;
    r.finish(roots);
    // Counted on the finished tree, in which nested instances are already copied out in full.
    check_physics_need(root, physics_need_of(roots[0]), "the template");
    t->root = std::move(roots[0]);
    return t;
}

// Checks the scene's own settings first, then reads all entities, resolves their references and
// checks the physics total. Nothing is stored in the library here except the templates and sheets
// loaded on the way; the caller owns the scene.
std::unique_ptr<scene_desc> library_loader::scene(const json_document& j, const std::string& file,
                                                  const std::string& name) {
    const node root(j, file);
    root.only({"entities", "comment", "display_name", "campaign", "music", "bounds", "frame_tag",
               "backdrop", "ambient", "prompts"});
    const node es = root.at("entities");
    es.expect_array();
    auto s = std::make_unique<scene_desc>();
    s->name = name;
    s->file = file;
    s->display_name = root.string("display_name", "");
    s->campaign = root.string("campaign", "");
    if (!s->campaign.empty() && s->campaign != "story" && s->campaign != "super")
        root.at("campaign").fail("a campaign is \"story\" or \"super\"");
    s->music = root.string("music", "");
    s->frame_tag = root.string("frame_tag", "");
    s->ambient = root.string("ambient", "");
    // An absent or empty ambient passes, as the loop has nothing to check. The same holds for the
    // music below.
    for (const char c : s->ambient)
        if (c < 'a' || c > 'z')
            root.at("ambient").fail("an ambient is named in lower-case letters");
    for (const char c : s->music)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            root.at("music").fail("a track is named by letters, digits, '_' and '-'");
    if (root.has("bounds")) {
        const node b = root.at("bounds");
        b.expect_array();
        if (b.size() != 4) b.fail("bounds are [left, bottom, right, top] in units");
        scene_bounds v{b.at(std::size_t{0}).number(), b.at(std::size_t{1}).number(),
                       b.at(std::size_t{2}).number(), b.at(std::size_t{3}).number()};
        // Equal edges fail too: [0, 0, 0, 10] has no width. The order is left, bottom, right, top,
        // so [0, 0, 40, 20] is 40 wide and 20 high.
        if (!(v.right > v.left) || !(v.top > v.bottom))
            b.fail("bounds need right > left and top > bottom");
        s->bounds = v;
    }
    if (root.has("backdrop")) {
        const node bs = root.at("backdrop");
        bs.expect_array();
        for (std::size_t i = 0; i < bs.size(); ++i) {
            const node b = bs.at(i);
            b.only({"sheet", "parallax", "height", "y", "drift", "repeat", "x", "tag", "comment"});
            backdrop_layer layer;
            // The layer only points at the sheet, which the library owns and loads here if it is
            // new.
            layer.sheet = sheet(b.at("sheet").string(), b.at("sheet"));
            layer.parallax = b.number("parallax", 0);
            // The default of 0 passes, so at("parallax") is reached only when the key is there.
            // The other range checks in this block rely on their defaults in the same way.
            if (layer.parallax < 0 || layer.parallax > 2)
                b.at("parallax").fail("parallax is within 0..2");
            layer.height = b.number("height", 10);
            if (!(layer.height > 0) || layer.height > 1000)
                b.at("height").fail("a layer's height is within 0..1000 units");
            if (b.has("y")) layer.y = extent(b.at("y"));
            layer.drift = b.number("drift", 0);
            if (!(layer.drift >= -100 && layer.drift <= 100))
                b.at("drift").fail("a layer drifts within -100..100 units a second");
            layer.repeat = b.boolean("repeat", true);
            if (b.has("x")) layer.x = extent(b.at("x"));
            layer.tag = b.string("tag", "");
            // Needs layer.sheet, so it comes after the sheet lookup. An empty tag is left
            // unchecked.
            if (!layer.tag.empty() && !layer.sheet->tag(layer.tag))
                b.at("tag").fail("the sheet has no tag \"" + layer.tag + "\"");
            s->backdrop.push_back(layer);
        }
    }
    if (root.has("prompts")) {
        const node ps = root.at("prompts");
        ps.expect_array();
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const node p = ps.at(i);
            p.only({"action", "at", "comment"});
            scene_prompt prompt;
            prompt.action = p.at("action").string();
            if (prompt.action != "jump" && prompt.action != "fire")
                p.at("action").fail("a prompt's action is \"jump\" or \"fire\"");
            const node at = p.at("at");
            at.expect_array();
            if (at.size() != 2) at.fail("a prompt is at [x, y] in units");
            prompt.at = {extent(at.at(std::size_t{0})), extent(at.at(std::size_t{1}))};
            s->prompts.push_back(prompt);
        }
    }
    entity_reader r(
        m_lib.project, m_types, [this](const std::string& n, const node& w) { return get(n, w); },
        [this](const std::string& n, const node& w) { return sheet(n, w); }, false);
    // Sized in advance, so the list does not reallocate between reading the roots and indexing
    // them in finish.
    s->entities.resize(es.size());
    for (std::size_t i = 0; i < es.size(); ++i) r.read_entity(es.at(i), s->entities[i], 0);
    r.finish(s->entities);
    // Templates that each pass on their own can still exceed the limits together, so the scene
    // adds up its roots.
    physics_need need;
    for (const auto& e : s->entities) need += physics_need_of(e);
    check_physics_need(es, need, "the scene");
    return s;
}

namespace {
// One scene by the name project.json gives it at `where_in`; a name that is not a plain file
// name has no file.
template <class Where>
const scene_desc* read_named_scene(asset_library& lib, const asset_source& source,
                                   library_loader& loader, const std::string& name,
                                   const Where& where_in) {
    // A scene that is both in the build order and the entry scene is read once; the second request
    // ends here.
    if (auto it = lib.scenes.find(name); it != lib.scenes.end()) return it->second.get();
    const std::string asset = "scenes/" + name + ".json";
    std::optional<std::string> text;
    // A name that is not plain leaves the text empty and so gets the same error as a missing file.
    if (plain_file_name(name)) text = source.try_read(asset);
    if (!text) {
        // project.json is read again only to say where a name without a file stands in it.
        const std::string& pfile = lib.project.file;
        const json_document pj = parse_json(source.read("project.json"), pfile);
        where_in(node(pj, pfile)).fail("no scene file scenes/" + name + ".json");
    }
    const std::string file = source.where(asset);
    auto& slot = lib.scenes[name];
    slot = loader.scene(parse_json(*text, file), file, name);
    return slot.get();
}
}  // namespace

void load_named_scenes(asset_library& lib, const asset_source& source, library_loader& loader) {
    // The index is captured so that an error points at this very entry of build_order.
    for (std::size_t i = 0; i < lib.project.build_order.size(); ++i)
        read_named_scene(lib, source, loader, lib.project.build_order[i],
                         [i](const node& p) { return p.at("build_order").at(i); });
    read_named_scene(lib, source, loader, lib.project.entry_scene,
                     [](const node& p) { return p.at("entry_scene"); });
}

// Makes a loader for this one call. Templates and sheets it reads stay in `lib`, so later calls
// find them there. A name that is both in the build order and the entry scene is reported at its
// place in the build order.
const scene_desc* read_named_scene(asset_library& lib, const asset_source& source,
                                   const catalogue& types, std::string_view name) {
    library_loader loader(lib, types, &source);
    const auto& order = lib.project.build_order;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name)
            return read_named_scene(lib, source, loader, order[i],
                                    [i](const node& p) { return p.at("build_order").at(i); });
    if (lib.project.entry_scene == name)
        return read_named_scene(lib, source, loader, lib.project.entry_scene,
                                [](const node& p) { return p.at("entry_scene"); });
    return nullptr;
}

}  // namespace kairon::loader
