#include "engine/scene_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/asset_source.h"

namespace kairon {
namespace fs = std::filesystem;

namespace {

// Places, turns, sizes and offsets. Box2D works in metres and squares lengths (a box 1e20
// wide overflows its hull code and aborts it), so authored values stay within a million.
constexpr float k_max_extent = 1e6f;

float extent(const node& n) {
    const float v = n.number();
    if (std::fabs(v) > k_max_extent) n.fail("out of range: within -1000000..1000000");
    return v;
}

vec3 read_vec3(const node& n) {
    n.expect_array();
    if (n.size() < 2 || n.size() > 3) n.fail("expected [x, y] or [x, y, z]");
    return {extent(n.at(std::size_t{0})), extent(n.at(1)), n.size() == 3 ? extent(n.at(2)) : 0.0f};
}

vec2 read_vec2(const node& n) {
    n.expect_array();
    if (n.size() != 2) n.fail("expected [x, y]");
    return {extent(n.at(std::size_t{0})), extent(n.at(1))};
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

colour read_colour(const node& n) {
    if (n.is_string()) {
        const std::string s = n.string();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            n.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) n.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    n.expect_array();
    if (n.size() != 3 && n.size() != 4)
        n.fail("expected a colour [r, g, b] or [r, g, b, a], each 0..1");
    colour c;
    c.r = n.at(std::size_t{0}).number();
    c.g = n.at(1).number();
    c.b = n.at(2).number();
    c.a = n.size() == 4 ? n.at(3).number() : 1.0f;
    return c;
}

gradient read_gradient(const node& n) {
    n.expect_array();
    if (n.size() == 0) n.fail("a gradient needs at least one key");
    gradient g;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const node k = n.at(i);
        k.only({"time", "colour"});
        const float t = k.at("time").number();
        if (t < 0 || t > 1) k.at("time").fail("a gradient key's time is within 0..1");
        if (!g.keys.empty() && t < g.keys.back().time)
            k.at("time").fail("gradient keys go in time order");
        g.keys.push_back({t, read_colour(k.at("colour"))});
    }
    return g;
}

std::size_t subtree_size(const entity_desc& d) {
    std::size_t n = 1;
    for (const auto& c : d.children) n += subtree_size(c);
    return n;
}

void shift_targets(entity_desc& d, int by) {
    for (auto& b : d.behaviours)
        for (auto& v : b.fields)
            if (v.target >= 0) v.target += by;
    if (d.ui && d.ui->button_target >= 0) d.ui->button_target += by;
    for (auto& c : d.children) shift_targets(c, by);
}

void flatten(entity_desc& d, std::vector<entity_desc*>& out) {
    out.push_back(&d);
    for (auto& c : d.children) flatten(c, out);
}

sprite_shape read_shape(const node& n) {
    const std::string s = n.string();
    if (s == "box") return sprite_shape::box;
    if (s == "circle") return sprite_shape::circle;
    if (s == "capsule") return sprite_shape::capsule;
    if (s == "diamond") return sprite_shape::diamond;
    n.fail("unknown shape \"" + s + "\" (box, circle, capsule, diamond)");
}

sprite_look read_look(const node& n, const sprite_look& base) {
    n.only({"shape", "size", "offset", "colour", "outline"});
    sprite_look l = base;
    if (n.has("shape")) l.shape = read_shape(n.at("shape"));
    if (n.has("size")) l.size = read_vec2(n.at("size"));
    if (n.has("offset")) l.offset = read_vec2(n.at("offset"));
    if (n.has("colour")) l.fill = read_colour(n.at("colour"));
    if (n.has("outline")) l.outline = read_colour(n.at("outline"));
    return l;
}

ui_anchor read_anchor(const node& n) {
    static const std::map<std::string, ui_anchor> names{{"top-left", ui_anchor::top_left},
                                                        {"top", ui_anchor::top},
                                                        {"top-right", ui_anchor::top_right},
                                                        {"left", ui_anchor::left},
                                                        {"centre", ui_anchor::centre},
                                                        {"right", ui_anchor::right},
                                                        {"bottom-left", ui_anchor::bottom_left},
                                                        {"bottom", ui_anchor::bottom},
                                                        {"bottom-right", ui_anchor::bottom_right}};
    auto it = names.find(n.string());
    if (it == names.end()) n.fail("unknown anchor \"" + n.string() + "\"");
    return it->second;
}

// One file's worth of entities being read: first their shapes, then (once every entity has
// its number) the behaviour fields, whose references may point anywhere in the file.
class file_reader {
public:
    using sheet_fn = std::function<const sprite_sheet*(const std::string&, const node&)>;
    file_reader(asset_library& lib, const catalogue& types,
                std::function<const entity_template*(const std::string&, const node&)> templates,
                sheet_fn sheets, bool is_template)
        : m_lib(lib),
          m_types(types),
          m_templates(std::move(templates)),
          m_sheets(std::move(sheets)),
          m_is_template(is_template) {}

    void read_entity(const node& n, entity_desc& out, int depth);
    void finish(std::vector<entity_desc>& roots);

private:
    struct field_job {
        int number;
        std::size_t behaviour;  // index on the entity, or npos for template overrides
        node fields;
    };
    struct button_job {
        int number;
        node button;
    };

    // Each level of entities (the roots, or one entity's children) by name: the first entity
    // of that name and how many bear it. Made on the first path through that level.
    using name_index = std::unordered_map<std::string_view, std::pair<const entity_desc*, int>>;
    const name_index& names_of(const std::vector<entity_desc>& level) const;
    int resolve_path(const node& n, const std::vector<entity_desc>& roots) const;
    field_value read_value(const field_info& f, const node& v,
                           const std::vector<entity_desc>& roots);
    void read_fields(entity_desc& d, behaviour_desc& b, const node& fields,
                     const std::vector<entity_desc>& roots);
    void read_animator(const node& n, entity_desc& out);
    void read_sheet(const node& s, const entity_desc& out, sprite_desc& d);
    void read_ui(const node& n, entity_desc& out, int number);
    void check_events(const node& n, const entity_desc& d) const;
    bool carries(const field_info& f, const entity_desc& target);

    asset_library& m_lib;
    const catalogue& m_types;
    std::function<const entity_template*(const std::string&, const node&)> m_templates;
    sheet_fn m_sheets;
    bool m_is_template;
    int m_next = 0;
    std::vector<field_job> m_jobs;
    std::vector<button_job> m_buttons;
    std::vector<std::pair<int, node>> m_event_checks;
    std::vector<entity_desc*> m_flat;
    std::unordered_map<const entity_desc*, int> m_number;
    mutable std::unordered_map<const std::vector<entity_desc>*, name_index> m_names;
    std::map<std::pair<const field_info*, const behaviour_type*>, bool> m_carries;
};

void file_reader::read_entity(const node& n, entity_desc& out, int depth) {
    n.expect_object();
    if (depth > 16) n.fail("entities nested more than 16 deep");
    const int number = m_next++;

    if (n.has("template")) {
        n.only({"template", "name", "tag", "layer", "active", "position", "rotation", "fields",
                "comment"});
        const node tn = n.at("template");
        const entity_template* t = m_templates(tn.string(), tn);
        out = t->root;
        out.template_name = t->name;
        shift_targets(out, number);
        m_next = number + static_cast<int>(subtree_size(out));
        if (n.has("fields")) {
            const node f = n.at("fields");
            f.expect_object();
            m_jobs.push_back({number, std::string::npos, f});
        }
    } else {
        n.only({"name", "tag", "layer", "active", "position", "rotation", "body", "colliders",
                "audio", "animator", "sprite", "ui", "behaviours", "children", "comment"});
        if (!n.has("name") && !m_is_template) n.fail("an entity needs a \"name\"");
    }
    if (n.has("name")) {
        out.name = n.at("name").string();
        if (out.name.empty() || out.name.find('/') != std::string::npos)
            n.at("name").fail("an entity's name is not empty and holds no '/'");
    }
    if (n.has("tag")) out.tag = n.at("tag").string();
    if (n.has("layer")) {
        const node l = n.at("layer");
        const int layer = m_lib.project.layer(l.string());
        if (layer < 0) l.fail("unknown layer \"" + l.string() + "\"");
        out.layer = layer;
    }
    out.active = n.boolean("active", out.active);
    if (n.has("position")) out.position = read_vec3(n.at("position"));
    if (n.has("rotation")) out.rotation = read_vec3(n.at("rotation"));
    if (n.has("template")) return;

    if (n.has("body")) {
        const node b = n.at("body");
        b.only({"type", "gravity_scale", "fixed_rotation", "linear_damping", "bullet"});
        body_desc d;
        const std::string type = b.string("type", "dynamic");
        if (type == "dynamic")
            d.type = body_type::dynamic;
        else if (type == "kinematic")
            d.type = body_type::kinematic;
        else if (type == "static")
            d.type = body_type::static_body;
        else
            b.at("type").fail("unknown body type \"" + type + "\" (dynamic, kinematic, static)");
        d.gravity_scale = b.number("gravity_scale", 1);
        d.fixed_rotation = b.boolean("fixed_rotation", true);
        d.linear_damping = b.number("linear_damping", 0);
        // Box2D asserts on a negative damping.
        if (d.linear_damping < 0) b.at("linear_damping").fail("linear damping is not negative");
        d.bullet = b.boolean("bullet", false);
        out.body = d;
    }
    if (n.has("colliders")) {
        const node cs = n.at("colliders");
        cs.expect_array();
        for (std::size_t i = 0; i < cs.size(); ++i) {
            const node c = cs.at(i);
            c.only({"shape", "size", "radius", "offset", "points", "trigger", "density", "friction",
                    "restitution"});
            collider_desc d;
            const std::string shape = c.string("shape", "box");
            if (shape == "box") {
                d.shape = shape_kind::box;
                if (c.has("size")) d.size = read_vec2(c.at("size"));
                if (!(d.size.x > 0.001f && d.size.y > 0.001f))
                    c.at("size").fail("a box is wider and taller than 0.001");
            } else if (shape == "circle") {
                d.shape = shape_kind::circle;
                d.radius = c.has("radius") ? extent(c.at("radius")) : 0.5f;
                if (!(d.radius > 0.001f)) c.at("radius").fail("a circle's radius is above 0.001");
            } else if (shape == "edge_chain") {
                d.shape = shape_kind::edge_chain;
                const node pts = c.at("points");
                pts.expect_array();
                if (pts.size() < 2) pts.fail("an edge chain needs at least two points");
                for (std::size_t k = 0; k < pts.size(); ++k) {
                    d.points.push_back(read_vec2(pts.at(k)));
                    if (k > 0 && length(d.points[k] - d.points[k - 1]) < 0.005f)
                        pts.at(k).fail("two points of an edge chain are too close");
                }
            } else {
                c.at("shape").fail("unknown collider shape \"" + shape +
                                   "\" (box, circle, edge_chain)");
            }
            if (c.has("offset")) d.offset = read_vec2(c.at("offset"));
            d.trigger = c.boolean("trigger", false);
            d.density = c.number("density", 1);
            d.friction = c.number("friction", 0.2f);
            d.restitution = c.number("restitution", 0);
            if (d.density < 0) c.at("density").fail("density is not negative");
            // Box2D mixes two frictions as the root of their product: one below zero puts NaN
            // into every body touching it.
            if (d.friction < 0) c.at("friction").fail("friction is not negative");
            out.colliders.push_back(std::move(d));
        }
    }
    if (n.has("audio")) {
        const node as = n.at("audio");
        as.expect_array();
        for (std::size_t i = 0; i < as.size(); ++i) {
            const node a = as.at(i);
            audio_desc d;
            if (a.is_string()) {
                d.clip = a.string();
            } else {
                a.only({"clip", "volume", "loop"});
                d.clip = a.at("clip").string();
                d.volume = a.number("volume", 1);
                d.loop = a.boolean("loop", false);
            }
            if (!m_lib.project.clips.count(d.clip))
                (a.is_string() ? a : a.at("clip")).fail("unknown clip \"" + d.clip + "\"");
            out.audio.push_back(std::move(d));
        }
    }
    if (n.has("animator")) read_animator(n.at("animator"), out);
    if (n.has("sprite")) {
        const node s = n.at("sprite");
        s.only({"sheet", "tile", "shape", "size", "offset", "colour", "outline", "z", "states"});
        sprite_desc d;
        sprite_look base;
        if (s.has("shape")) base.shape = read_shape(s.at("shape"));
        if (s.has("size")) base.size = read_vec2(s.at("size"));
        if (s.has("offset")) base.offset = read_vec2(s.at("offset"));
        if (s.has("colour")) base.fill = read_colour(s.at("colour"));
        if (s.has("outline")) base.outline = read_colour(s.at("outline"));
        d.look = base;
        d.z = s.int32("z", 0);
        if (s.has("sheet"))
            read_sheet(s, out, d);
        else if (s.has("tile"))
            s.at("tile").fail("only a sprite drawn from a sheet is tiled");
        if (s.has("states")) {
            if (d.sheet) s.at("states").fail("a sheet sprite's states are its sheet's tags");
            const node st = s.at("states");
            st.expect_object();
            for (auto it = st.raw().begin(); it != st.raw().end(); ++it) {
                const node look = st.at(it.key());
                if (!out.animator || !out.animator->find(it.key()))
                    look.fail("no animation state \"" + it.key() + "\" on this entity");
                d.states[it.key()] = read_look(look, base);
            }
        }
        out.sprite = std::move(d);
    }
    if (n.has("behaviours")) {
        const node bs = n.at("behaviours");
        bs.expect_array();
        for (std::size_t i = 0; i < bs.size(); ++i) {
            const node b = bs.at(i);
            b.only({"type", "fields"});
            const node tn = b.at("type");
            const behaviour_type* t = m_types.find(tn.string());
            if (!t) tn.fail("unknown behaviour \"" + tn.string() + "\"");
            out.behaviours.push_back({t, {}});
            if (b.has("fields")) {
                const node f = b.at("fields");
                f.expect_object();
                m_jobs.push_back({number, i, f});
            }
        }
    }
    if (n.has("ui")) read_ui(n.at("ui"), out, number);
    if (out.animator) m_event_checks.emplace_back(number, n.at("animator"));
    if (n.has("children")) {
        const node cs = n.at("children");
        cs.expect_array();
        out.children.resize(cs.size());
        for (std::size_t i = 0; i < cs.size(); ++i)
            read_entity(cs.at(i), out.children[i], depth + 1);
    }
}

void file_reader::read_sheet(const node& s, const entity_desc& out, sprite_desc& d) {
    const node sn = s.at("sheet");
    d.sheet = m_sheets(sn.string(), sn);
    const sprite_sheet& sheet = *d.sheet;
    if (s.has("tile")) {
        const node t = s.at("tile");
        d.tile = t.number();
        if (!(d.tile >= 0.05f)) t.fail("a tile is at least 0.05 units wide");
        for (const char* needed : {"top_left", "top", "top_right", "left", "fill", "right"})
            if (!sheet.tag(needed))
                sn.fail(sheet.name + " has no tag \"" + needed +
                        "\" (a tiled sprite needs top_left, top, top_right, left, fill, right)");
        return;
    }
    if (out.animator) {
        for (const auto& st : out.animator->states)
            if (!sheet.tag(st.name))
                sn.fail(sheet.name + " has no tag \"" + st.name +
                        "\" for the animation state of that name");
        for (const auto& tag : sheet.tags)
            if (!out.animator->find(tag.name))
                sn.fail("tag \"" + tag.name + "\" of " + sheet.name +
                        " is no animation state of this entity");
    } else if (!sheet.default_tag()) {
        sn.fail(sheet.name + " has tags but no \"default\" one for an entity without an animator");
    }
}

void file_reader::read_animator(const node& n, entity_desc& out) {
    n.only({"initial", "states"});
    animator_desc d;
    const node states = n.at("states");
    states.expect_object();
    if (states.size() == 0) states.fail("an animator needs at least one state");
    for (auto it = states.raw().begin(); it != states.raw().end(); ++it) {
        const node s = states.at(it.key());
        s.only({"length", "loop", "next", "events"});
        anim_state_desc st;
        st.name = it.key();
        st.length = s.number("length", 1);
        if (st.length < 0) s.at("length").fail("a state's length is not negative");
        st.loop = s.boolean("loop", true);
        st.next = s.string("next", "");
        if (s.has("events")) {
            const node evs = s.at("events");
            evs.expect_array();
            for (std::size_t i = 0; i < evs.size(); ++i) {
                const node e = evs.at(i);
                e.only({"time", "method"});
                anim_event_desc ev{e.at("time").number(), e.at("method").string()};
                if (ev.time < 0 || ev.time > st.length)
                    e.at("time").fail("an event's time is within its state");
                st.events.push_back(std::move(ev));
            }
        }
        d.states.push_back(std::move(st));
    }
    for (std::size_t i = 0; i < d.states.size(); ++i)
        if (!d.states[i].next.empty() && !d.find(d.states[i].next))
            states.at(d.states[i].name).at("next").fail("no state \"" + d.states[i].next + "\"");
    d.initial = n.string("initial", d.states.front().name);
    if (!d.find(d.initial)) n.at("initial").fail("no state \"" + d.initial + "\"");
    out.animator = std::move(d);
}

void file_reader::check_events(const node& n, const entity_desc& d) const {
    for (const auto& st : d.animator->states)
        for (std::size_t i = 0; i < st.events.size(); ++i) {
            bool found = false;
            for (const auto& b : d.behaviours)
                if (b.type->method(st.events[i].method)) found = true;
            if (!found)
                n.at("states").at(st.name).at("events").at(i).at("method").fail(
                    "no behaviour of this entity has a callable method \"" + st.events[i].method +
                    "\"");
        }
}

void file_reader::read_ui(const node& n, entity_desc& out, int number) {
    n.only({"anchor", "offset", "size", "slider", "image", "joystick", "button", "text"});
    ui_desc d;
    if (n.has("anchor")) d.anchor = read_anchor(n.at("anchor"));
    if (n.has("offset")) d.offset = read_vec2(n.at("offset"));
    if (n.has("size")) d.size = read_vec2(n.at("size"));
    if (n.has("slider")) {
        const node s = n.at("slider");
        s.only({"min", "max", "value"});
        d.has_slider = true;
        d.slider_min = s.number("min", 0);
        d.slider_max = s.number("max", 1);
        d.slider_value = s.number("value", d.slider_max);
    }
    if (n.has("image")) {
        const node s = n.at("image");
        s.only({"colour"});
        d.has_image = true;
        if (s.has("colour")) d.image_colour = read_colour(s.at("colour"));
    }
    if (n.has("joystick")) d.has_joystick = n.at("joystick").boolean();
    if (n.has("text")) {
        const node s = n.at("text");
        s.only({"text", "size", "colour"});
        d.has_text = true;
        d.text = s.string("text", "");
        d.text_size = s.number("size", 24);
        if (s.has("colour")) d.text_colour = read_colour(s.at("colour"));
    }
    if (n.has("button")) {
        const node s = n.at("button");
        s.only({"target", "behaviour", "method"});
        d.has_button = true;
        d.button_behaviour = s.at("behaviour").string();
        d.button_method = s.at("method").string();
        m_buttons.push_back({number, s});
    }
    out.ui = std::move(d);
}

const file_reader::name_index& file_reader::names_of(const std::vector<entity_desc>& level) const {
    auto [it, made] = m_names.try_emplace(&level);
    if (made)
        for (const auto& c : level) ++it->second.try_emplace(c.name, &c, 0).first->second.second;
    return it->second;
}

int file_reader::resolve_path(const node& n, const std::vector<entity_desc>& roots) const {
    const std::string path = n.string();
    const entity_desc* at = nullptr;
    const std::vector<entity_desc>* level = &roots;
    if (m_is_template) {
        at = &roots.front();
        level = &at->children;
        if (path.empty() || path == ".") return m_number.at(at);
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const entity_desc* found = nullptr;
        int matches = 0;
        if (level->size() <= 8) {  // a few children: a look at each beats an index
            for (const auto& c : *level)
                if (c.name == name) {
                    if (!found) found = &c;
                    ++matches;
                }
        } else {
            const auto& names = names_of(*level);
            if (const auto hit = names.find(std::string_view(name)); hit != names.end())
                std::tie(found, matches) = hit->second;
        }
        if (!found) n.fail("path \"" + path + "\" leads nowhere: no entity \"" + name + "\" there");
        if (matches > 1)
            n.fail("path \"" + path + "\" is ambiguous: " + std::to_string(matches) +
                   " entities are named \"" + name + "\"");
        at = found;
        level = &at->children;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return m_number.at(at);
}

bool file_reader::carries(const field_info& f, const entity_desc& target) {
    for (const auto& b : target.behaviours) {
        auto key = std::make_pair(&f, b.type);
        auto it = m_carries.find(key);
        if (it == m_carries.end()) {
            auto probe = b.type->make();
            it = m_carries.emplace(key, f.target_is(*probe)).first;
        }
        if (it->second) return true;
    }
    return false;
}

field_value file_reader::read_value(const field_info& f, const node& v,
                                    const std::vector<entity_desc>& roots) {
    field_value out;
    out.field = &f;
    switch (f.kind) {
        case field_kind::boolean:
            out.b = v.boolean();
            break;
        case field_kind::int32:
            out.i = v.int32();
            break;
        case field_kind::float32:
            out.f = v.number();
            break;
        case field_kind::string:
            out.s = v.string();
            break;
        case field_kind::colour:
            out.col = read_colour(v);
            break;
        case field_kind::gradient:
            out.grad = read_gradient(v);
            break;
        case field_kind::template_ref:
            out.tmpl = m_templates(v.string(), v);
            break;
        case field_kind::audio_ref: {
            node path = v;
            if (v.is_object()) {
                v.only({"entity", "index"});
                path = v.at("entity");
                out.audio_index = v.int32("index", 0);
            }
            out.target = resolve_path(path, roots);
            const entity_desc& t = *m_flat[static_cast<std::size_t>(out.target)];
            if (out.audio_index < 0 || out.audio_index >= static_cast<int>(t.audio.size()))
                v.fail("entity \"" + t.name + "\" has no audio source " +
                       std::to_string(out.audio_index));
            break;
        }
        default: {
            out.target = resolve_path(v, roots);
            const entity_desc& t = *m_flat[static_cast<std::size_t>(out.target)];
            const bool ok = f.kind == field_kind::behaviour_ref ? carries(f, t) : f.accepts(t);
            if (!ok)
                v.fail("entity \"" + t.name + "\" has no " + kind_name(f.kind) + " that field \"" +
                       f.name + "\" can use");
            break;
        }
    }
    return out;
}

void file_reader::read_fields(entity_desc&, behaviour_desc& b, const node& fields,
                              const std::vector<entity_desc>& roots) {
    for (auto it = fields.raw().begin(); it != fields.raw().end(); ++it) {
        const node v = fields.at(it.key());
        const field_info* f = b.type->field(it.key());
        if (!f) v.fail("unknown field \"" + it.key() + "\" of " + b.type->name);
        if (!f->tunable)
            v.fail("field \"" + it.key() + "\" of " + b.type->name +
                   " is internal state, not scene data");
        if (v.is_null()) continue;  // left as the behaviour makes it
        b.fields.push_back(read_value(*f, v, roots));
    }
}

void file_reader::finish(std::vector<entity_desc>& roots) {
    for (auto& r : roots) flatten(r, m_flat);
    for (std::size_t i = 0; i < m_flat.size(); ++i) m_number[m_flat[i]] = static_cast<int>(i);
    for (auto& [number, n] : m_event_checks)
        check_events(n, *m_flat[static_cast<std::size_t>(number)]);
    for (auto& job : m_jobs) {
        entity_desc& d = *m_flat[static_cast<std::size_t>(job.number)];
        if (job.behaviour != std::string::npos) {
            read_fields(d, d.behaviours[job.behaviour], job.fields, roots);
            continue;
        }
        // Overrides of a template instance: {"type": {"field": value}}, on the instance's root.
        for (auto it = job.fields.raw().begin(); it != job.fields.raw().end(); ++it) {
            const node per_type = job.fields.at(it.key());
            per_type.expect_object();
            behaviour_desc* target = nullptr;
            for (auto& b : d.behaviours)
                if (b.type->name == it.key()) target = &b;
            if (!target)
                per_type.fail("template \"" + d.template_name + "\" has no behaviour \"" +
                              it.key() + "\" on its root");
            read_fields(d, *target, per_type, roots);
        }
    }
    for (auto& job : m_buttons) {
        entity_desc& d = *m_flat[static_cast<std::size_t>(job.number)];
        const node tn = job.button.at("target");
        d.ui->button_target = resolve_path(tn, roots);
        const entity_desc& t = *m_flat[static_cast<std::size_t>(d.ui->button_target)];
        const behaviour_type* bt = nullptr;
        for (const auto& b : t.behaviours)
            if (b.type->name == d.ui->button_behaviour) bt = b.type;
        if (!bt)
            job.button.at("behaviour")
                .fail("entity \"" + t.name + "\" has no behaviour \"" + d.ui->button_behaviour +
                      "\"");
        if (!bt->method(d.ui->button_method))
            job.button.at("method").fail("unknown callable method \"" + d.ui->button_method +
                                         "\" of " + bt->name);
    }
}

// A scene or a template that would pass the world's physics limits on its own.
void check_physics_need(const node& where, const physics_need& n, const char* what) {
    if (n.bodies <= k_max_bodies && n.shapes <= k_max_shapes) return;
    where.fail(std::string(what) + " holds " + std::to_string(n.bodies) + " physics bodies and " +
               std::to_string(n.shapes) + " shapes; at most " + std::to_string(k_max_bodies) +
               " bodies and " + std::to_string(k_max_shapes) + " shapes");
}

// A template's name is its file's name in templates/: no folders, no hidden files, and no
// NUL or other control character (a NUL would cut the path short, so that "a.json\0" named
// the file a.json under another name).
bool plain_file_name(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Loads templates on demand, so that a template named in a field or nested in another is read
// first, and a cycle is found rather than followed.
class library_loader {
public:
    // Without a source, only templates already in the library can be named.
    library_loader(asset_library& lib, const catalogue& types, const asset_source* source)
        : m_lib(lib), m_types(types), m_source(source) {}

    const entity_template* get(const std::string& name, const node& where) {
        if (auto it = m_lib.templates.find(name); it != m_lib.templates.end())
            return it->second.get();
        if (std::find(m_loading.begin(), m_loading.end(), name) != m_loading.end()) {
            std::string chain;
            for (const auto& l : m_loading) chain += l + " -> ";
            where.fail("cycle of templates: " + chain + name);
        }
        if (!m_source || !plain_file_name(name)) where.fail("unknown template \"" + name + "\"");
        const std::string asset = "templates/" + name + ".json";
        auto text = m_source->try_read(asset);
        if (!text) where.fail("unknown template \"" + name + "\"");
        const std::string file = m_source->where(asset);
        m_loading.push_back(name);
        std::unique_ptr<entity_template> t;
        try {
            t = from_json(parse_json(*text, file), file, name);
        } catch (...) {
            m_loading.pop_back();
            throw;
        }
        m_loading.pop_back();
        const entity_template* out = t.get();
        m_lib.templates[name] = std::move(t);
        return out;
    }

    // A sheet by the name scenes give it, "sprites/NAME.json", read once per library.
    const sprite_sheet* sheet(const std::string& name, const node& where) {
        if (auto it = m_lib.sheets.find(name); it != m_lib.sheets.end()) return it->second.get();
        const std::string prefix = "sprites/";
        const std::string base = name.compare(0, prefix.size(), prefix) == 0
                                     ? name.substr(prefix.size())
                                     : std::string();
        if (base.size() <= 5 || base.compare(base.size() - 5, 5, ".json") != 0 ||
            !plain_file_name(base))
            where.fail("a sheet is named \"sprites/NAME.json\", not \"" + name + "\"");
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

    std::unique_ptr<entity_template> from_json(const json& j, const std::string& file,
                                               const std::string& name) {
        auto t = std::make_unique<entity_template>();
        t->name = name;
        t->file = file;
        file_reader r(
            m_lib, m_types, [this](const std::string& n, const node& w) { return get(n, w); },
            [this](const std::string& n, const node& w) { return sheet(n, w); }, true);
        std::vector<entity_desc> roots(1);
        const node root(j, file);
        if (root.has("template"))
            root.at("template")
                .fail("a template's root is an entity of its own, not another template");
        r.read_entity(root, roots[0], 0);
        if (roots[0].name.empty()) roots[0].name = name;
        r.finish(roots);
        check_physics_need(root, physics_need_of(roots[0]), "the template");
        t->root = std::move(roots[0]);
        return t;
    }

    std::unique_ptr<scene_desc> scene(const json& j, const std::string& file,
                                      const std::string& name) {
        const node root(j, file);
        root.only({"entities", "comment", "display_name", "campaign", "music", "bounds",
                   "frame_tag", "backdrop"});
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
        for (const char c : s->music)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
                root.at("music").fail("a track is named by letters, digits, '_' and '-'");
        if (root.has("bounds")) {
            const node b = root.at("bounds");
            b.expect_array();
            if (b.size() != 4) b.fail("bounds are [left, bottom, right, top] in units");
            scene_bounds v{b.at(std::size_t{0}).number(), b.at(std::size_t{1}).number(),
                           b.at(std::size_t{2}).number(), b.at(std::size_t{3}).number()};
            if (!(v.right > v.left) || !(v.top > v.bottom))
                b.fail("bounds need right > left and top > bottom");
            s->bounds = v;
        }
        if (root.has("backdrop")) {
            const node bs = root.at("backdrop");
            bs.expect_array();
            for (std::size_t i = 0; i < bs.size(); ++i) {
                const node b = bs.at(i);
                b.only({"sheet", "parallax", "height", "y", "comment"});
                backdrop_layer layer;
                layer.sheet = sheet(b.at("sheet").string(), b.at("sheet"));
                layer.parallax = b.number("parallax", 0);
                if (layer.parallax < 0 || layer.parallax > 2)
                    b.at("parallax").fail("parallax is within 0..2");
                layer.height = b.number("height", 10);
                if (!(layer.height > 0) || layer.height > 1000)
                    b.at("height").fail("a layer's height is within 0..1000 units");
                if (b.has("y")) layer.y = extent(b.at("y"));
                s->backdrop.push_back(layer);
            }
        }
        file_reader r(
            m_lib, m_types, [this](const std::string& n, const node& w) { return get(n, w); },
            [this](const std::string& n, const node& w) { return sheet(n, w); }, false);
        s->entities.resize(es.size());
        for (std::size_t i = 0; i < es.size(); ++i) r.read_entity(es.at(i), s->entities[i], 0);
        r.finish(s->entities);
        physics_need need;
        for (const auto& e : s->entities) need += physics_need_of(e);
        check_physics_need(es, need, "the scene");
        return s;
    }

private:
    asset_library& m_lib;
    const catalogue& m_types;
    const asset_source* m_source;
    std::vector<std::string> m_loading;
};

// The .json entries of a folder, for `kairon check` alone. An entry that is not a readable
// plain file is listed all the same, so that reading it says what is wrong with it; a folder
// that cannot be listed is one problem of its own.
std::vector<fs::path> json_files(const fs::path& dir, std::vector<std::string>& problems) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir, ec))) return out;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") out.push_back(it->path());
    if (ec)
        problems.push_back(
            load_error(dir.string(), "", "cannot list the folder (" + ec.message() + ")").what());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

namespace {
project project_from_json(const json& j, const std::string& path) {
    const node n(j, path);
    n.only({"layers", "raycast_ignore_layer", "collisions", "physics", "build_order", "entry_scene",
            "settings", "clips", "fonts", "comment"});
    project p;
    p.file = path;
    const node layers = n.at("layers");
    layers.expect_array();
    if (layers.size() > 32) layers.fail("at most 32 layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string name = layers.at(i).string();
        if (!name.empty() && p.layer(name) >= 0)
            layers.at(i).fail("layer \"" + name + "\" is named twice");
        p.layers[i] = name;
    }
    if (n.has("raycast_ignore_layer")) {
        const node l = n.at("raycast_ignore_layer");
        p.raycast_ignore_layer = p.layer(l.string());
        if (p.raycast_ignore_layer < 0) l.fail("unknown layer \"" + l.string() + "\"");
    }
    if (n.has("collisions")) {
        const node c = n.at("collisions");
        c.only({"ignore"});
        const node ig = c.at("ignore");
        ig.expect_array();
        for (std::size_t i = 0; i < ig.size(); ++i) {
            const node pair = ig.at(i);
            pair.expect_array();
            if (pair.size() != 2) pair.fail("expected a pair of layer names");
            const int a = p.layer(pair.at(std::size_t{0}).string()),
                      b = p.layer(pair.at(1).string());
            if (a < 0)
                pair.at(std::size_t{0})
                    .fail("unknown layer \"" + pair.at(std::size_t{0}).string() + "\"");
            if (b < 0) pair.at(1).fail("unknown layer \"" + pair.at(1).string() + "\"");
            p.matrix[a] &= ~(1u << b);
            p.matrix[b] &= ~(1u << a);
        }
    }
    if (n.has("physics")) {
        const node ph = n.at("physics");
        ph.only({"step", "gravity", "velocity_iterations", "position_iterations"});
        p.physics.step = ph.number("step", 0.02f);
        if (!(p.physics.step >= 0.001f && p.physics.step <= 0.1f))
            ph.at("step").fail("the physics step is within 0.001..0.1 seconds");
        if (ph.has("gravity")) p.physics.gravity = read_vec2(ph.at("gravity"));
        p.physics.velocity_iterations = ph.int32("velocity_iterations", 8);
        p.physics.position_iterations = ph.int32("position_iterations", 3);
        if (p.physics.velocity_iterations < 1 || p.physics.velocity_iterations > 100)
            ph.at("velocity_iterations").fail("within 1..100");
        if (p.physics.position_iterations < 1 || p.physics.position_iterations > 100)
            ph.at("position_iterations").fail("within 1..100");
    }
    const node order = n.at("build_order");
    order.expect_array();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string name = order.at(i).string();
        if (p.build_index(name) >= 0)
            order.at(i).fail("scene \"" + name + "\" is in the build order twice");
        p.build_order.push_back(name);
    }
    p.entry_scene = n.at("entry_scene").string();
    if (n.has("settings")) {
        const node s = n.at("settings");
        s.expect_object();
        for (auto it = s.raw().begin(); it != s.raw().end(); ++it)
            p.settings[it.key()] = s.at(it.key()).string();
    }
    if (n.has("fonts")) {
        const node fs_ = n.at("fonts");
        fs_.only({"regular", "bold"});
        for (const char* face : {"regular", "bold"}) {
            if (!fs_.has(face)) continue;
            const std::string name = fs_.at(face).string();
            if (!asset_name_ok(name))
                fs_.at(face).fail(
                    "a font is a file of the assets, named from their top "
                    "(\"fonts/DejaVuSans.ttf\")");
            p.fonts[face] = name;
        }
    }
    if (n.has("clips")) {
        const node cs = n.at("clips");
        cs.expect_object();
        for (auto it = cs.raw().begin(); it != cs.raw().end(); ++it) {
            const node c = cs.at(it.key());
            c.only({"wave", "frequency", "frequency_end", "duration", "volume"});
            clip_desc d;
            d.name = it.key();
            d.wave = c.string("wave", "square");
            if (d.wave != "square" && d.wave != "triangle" && d.wave != "sine" && d.wave != "saw" &&
                d.wave != "noise")
                c.at("wave").fail("unknown wave \"" + d.wave +
                                  "\" (square, triangle, sine, saw, noise)");
            d.frequency = c.number("frequency", 440);
            d.frequency_end = c.number("frequency_end", d.frequency);
            d.duration = c.number("duration", 0.2f);
            d.volume = c.number("volume", 0.5f);
            if (!(d.frequency > 0 && d.frequency <= 20000) ||
                !(d.frequency_end > 0 && d.frequency_end <= 20000))
                c.fail("frequencies are within 0..20000 hertz");
            if (!(d.duration > 0 && d.duration <= 10))
                c.at("duration").fail("a clip lasts 0..10 seconds");
            if (d.volume < 0 || d.volume > 1) c.at("volume").fail("volume is within 0..1");
            p.clips[d.name] = std::move(d);
        }
    }
    return p;
}
}  // namespace

project load_project(const std::string& path) {
    return project_from_json(read_json_file(path), path);
}

project load_project(const asset_source& source) {
    const std::string file = source.where("project.json");
    return project_from_json(parse_json(source.read("project.json"), file), file);
}

project parse_project(std::string_view text, const std::string& file) {
    return project_from_json(parse_json(text, file), file);
}

namespace {

// The scenes the game can reach: the build order, then the entry scene. Each is read by the
// name project.json gives it; a name that is not a plain file name has no file.
void load_named_scenes(asset_library& lib, const asset_source& source, library_loader& loader) {
    const std::string pfile = lib.project.file;
    const json pj = parse_json(source.read("project.json"), pfile);
    const node pn(pj, pfile);
    auto load = [&](const std::string& name, const node& where) {
        if (lib.scenes.count(name)) return;
        const std::string asset = "scenes/" + name + ".json";
        std::optional<std::string> text;
        if (plain_file_name(name)) text = source.try_read(asset);
        if (!text) where.fail("no scene file scenes/" + name + ".json");
        const std::string file = source.where(asset);
        lib.scenes[name] = loader.scene(parse_json(*text, file), file, name);
    };
    for (std::size_t i = 0; i < lib.project.build_order.size(); ++i)
        load(lib.project.build_order[i], pn.at("build_order").at(i));
    load(lib.project.entry_scene, pn.at("entry_scene"));
}

// Listing folders is for the desktop tools alone: the game reads only what is named.
std::vector<std::string> json_stems(const std::string& dir, std::vector<std::string>& problems) {
    std::vector<std::string> out;
    for (const auto& f : json_files(fs::path(dir), problems)) out.push_back(f.stem().string());
    return out;
}

}  // namespace

// The settings the behaviours read are part of a valid project, checked with it.
void check_required_settings(const project& p, const catalogue& types) {
    for (const std::string& key : types.required_settings())
        if (!p.settings.count(key))
            throw load_error(p.file, "/settings", "missing setting \"" + key + "\"");
}

std::unique_ptr<asset_library> load_assets(const asset_source& source, const catalogue& types) {
    auto lib = std::make_unique<asset_library>();
    lib->project = load_project(source);
    check_required_settings(lib->project, types);
    library_loader loader(*lib, types, &source);
    load_named_scenes(*lib, source, loader);
    return lib;
}

const entity_template* load_template(asset_library& lib, const asset_source& source,
                                     const catalogue& types, const std::string& name) {
    library_loader loader(lib, types, &source);
    const json nothing;
    const std::string file = source.where("templates/" + name + ".json");
    return loader.get(name, node(nothing, file));
}

std::unique_ptr<asset_library> load_assets(const std::string& dir, const catalogue& types) {
    return load_assets(file_source(dir), types);
}

std::vector<std::string> check_assets(const std::string& dir, const catalogue& types) {
    const file_source source(dir);
    std::vector<std::string> problems;
    auto lib = std::make_unique<asset_library>();
    try {
        lib->project = load_project(source);
    } catch (const load_error& e) {
        problems.push_back(e.what());
        return problems;
    }
    try {
        check_required_settings(lib->project, types);
    } catch (const load_error& e) {
        problems.push_back(e.what());
    }
    library_loader loader(*lib, types, &source);
    // Every file in the folders, named or not, so that a file the game never reaches is
    // checked too.
    // A bad template is met again by every file that names it, with the same line: each bad
    // file is said once.
    const auto problem = [&](const load_error& e) {
        if (std::find(problems.begin(), problems.end(), e.what()) == problems.end())
            problems.push_back(e.what());
    };
    for (const auto& stem : json_stems(dir + "/templates", problems)) {
        try {
            const json dummy;
            const std::string file = source.where("templates/" + stem + ".json");
            loader.get(stem, node(dummy, file));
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
    if (problems.empty()) {
        try {
            (void)load_assets(source, types);
        } catch (const load_error& e) {
            problems.push_back(e.what());
        }
    }
    return problems;
}

std::unique_ptr<scene_desc> load_scene_file(const std::string& path, asset_library& assets,
                                            const catalogue& types) {
    library_loader loader(assets, types, nullptr);
    return loader.scene(read_json_file(path), path, fs::path(path).stem().string());
}

std::unique_ptr<entity_template> parse_template(const std::string& text, const std::string& file,
                                                const std::string& name, asset_library& assets,
                                                const catalogue& types) {
    library_loader loader(assets, types, nullptr);
    return loader.from_json(parse_json(text, file), file, name);
}

std::unique_ptr<scene_desc> parse_scene(const std::string& text, const std::string& file,
                                        const std::string& name, asset_library& assets,
                                        const catalogue& types) {
    library_loader loader(assets, types, nullptr);
    return loader.scene(parse_json(text, file), file, name);
}

}  // namespace kairon
