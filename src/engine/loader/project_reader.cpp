/*
 * Parses project.json into a project, checking each value as it is read and reporting errors at
 * the node at fault. The three loading functions differ only in where the text comes from and
 * share project_from_json, which passes each section to its own reader. Layers come first because
 * the collision pairs name them. check_required_settings is a separate step for the caller, as it
 * needs the catalogue of behaviours.
 */
#include "engine/loader/project_reader.h"

#include "engine/json_reader.h"
#include "engine/loader/values.h"

namespace kairon {

namespace {

// A layer's place in the list is its number, and 32 is the limit because each row of the collision
// matrix uses one bit per layer.
void read_layers(const node& n, project& p) {
    const node layers = n.at("layers");
    layers.expect_array();
    if (layers.size() > 32) layers.fail("at most 32 layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string name = layers.at(i).string();
        // Empty names may repeat, which lets a list leave slots unnamed. The lookup runs before
        // the name is stored, or each name would find itself.
        if (!name.empty() && p.layer(name) >= 0)
            layers.at(i).fail("layer \"" + name + "\" is named twice");
        p.layers[i] = name;
    }
    if (n.has("raycast_ignore_layer")) {
        const node l = n.at("raycast_ignore_layer");
        // Looked up after the loop, so it can name a layer anywhere in the list.
        p.raycast_ignore_layer = p.layer(l.string());
        if (p.raycast_ignore_layer < 0) l.fail("unknown layer \"" + l.string() + "\"");
    }
}

// Only clears bits, so pairs that are not listed keep the matrix's initial state.
void read_collisions(const node& c, project& p) {
    c.only({"ignore"});
    const node ig = c.at("ignore");
    ig.expect_array();
    for (std::size_t i = 0; i < ig.size(); ++i) {
        const node pair = ig.at(i);
        pair.expect_array();
        if (pair.size() != 2) pair.fail("expected a pair of layer names");
        const int a = p.layer(pair.at(std::size_t{0}).string()), b = p.layer(pair.at(1).string());
        if (a < 0)
            pair.at(std::size_t{0})
                .fail("unknown layer \"" + pair.at(std::size_t{0}).string() + "\"");
        if (b < 0) pair.at(1).fail("unknown layer \"" + pair.at(1).string() + "\"");
        // Both rows change, to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5. A pair that names one layer twice stops it from colliding with
        // itself.
        p.matrix[a] &= ~(1u << b);
        p.matrix[b] &= ~(1u << a);
    }
}

void read_physics(const node& ph, physics_settings& out) {
    ph.only({"step", "gravity", "velocity_iterations", "position_iterations"});
    // The default of 0.02 seconds makes 50 steps a second.
    out.step = ph.number("step", 0.02f);
    if (!(out.step >= 0.001f && out.step <= 0.1f))
        ph.at("step").fail("the physics step is within 0.001..0.1 seconds");
    if (ph.has("gravity")) out.gravity = loader::read_vec2(ph.at("gravity"));
    out.velocity_iterations = ph.int32("velocity_iterations", 8);
    out.position_iterations = ph.int32("position_iterations", 3);
    // The defaults of 8 and 3 are in range, so a failure here means that the key was given and
    // at() finds it.
    if (out.velocity_iterations < 1 || out.velocity_iterations > 100)
        ph.at("velocity_iterations").fail("within 1..100");
    if (out.position_iterations < 1 || out.position_iterations > 100)
        ph.at("position_iterations").fail("within 1..100");
}

void read_fonts(const node& fonts, project& p) {
    fonts.only({"regular", "bold"});
    for (const char* face : {"regular", "bold"}) {
        // A face that is not named gets no entry in p.fonts.
        if (!fonts.has(face)) continue;
        const std::string name = fonts.at(face).string();
        if (!asset_name_ok(name))
            fonts.at(face).fail(
                "a font is a file of the assets, named from their top "
                "(\"fonts/DejaVuSans.ttf\")");
        p.fonts[face] = name;
    }
}

// Reads the wave settings even when a file is given, so their defaults and limits apply to every
// clip.
clip_desc read_clip(const node& c, const std::string& name) {
    c.only({"file", "wave", "frequency", "frequency_end", "duration", "volume"});
    clip_desc d;
    d.name = name;
    if (c.has("file")) {
        d.file = c.at("file").string();
        if (!asset_name_ok(d.file))
            c.at("file").fail(
                "a sound is a file of the assets, named from their top (\"sounds/hit.ogg\")");
    }
    d.wave = c.string("wave", "square");
    if (d.wave != "square" && d.wave != "triangle" && d.wave != "sine" && d.wave != "saw" &&
        d.wave != "noise")
        c.at("wave").fail("unknown wave \"" + d.wave + "\" (square, triangle, sine, saw, noise)");
    d.frequency = c.number("frequency", 440);
    // Falls back to the frequency just read, not to a fixed number: a clip with only "frequency"
    // 220 starts and ends at 220.
    d.frequency_end = c.number("frequency_end", d.frequency);
    d.duration = c.number("duration", 0.2f);
    d.volume = c.number("volume", 0.5f);
    // Reported on the whole clip, since either frequency may be the bad one. Zero is refused;
    // 20000 is allowed.
    if (!(d.frequency > 0 && d.frequency <= 20000) ||
        !(d.frequency_end > 0 && d.frequency_end <= 20000))
        c.fail("frequencies are within 0..20000 hertz");
    if (!(d.duration > 0 && d.duration <= 10)) c.at("duration").fail("a clip lasts 0..10 seconds");
    if (d.volume < 0 || d.volume > 1) c.at("volume").fail("volume is within 0..1");
    return d;
}

project project_from_json(const json_document& j, const std::string& path) {
    const node n(j, path);
    n.only({"layers", "raycast_ignore_layer", "collisions", "physics", "build_order", "entry_scene",
            "settings", "clips", "fonts", "comment"});
    project p;
    p.file = path;
    read_layers(n, p);
    if (n.has("collisions")) read_collisions(n.at("collisions"), p);
    if (n.has("physics")) read_physics(n.at("physics"), p.physics);
    const node order = n.at("build_order");
    order.expect_array();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string name = order.at(i).string();
        // Searches only the scenes added so far, so the error falls on the second mention.
        if (p.build_index(name) >= 0)
            order.at(i).fail("scene \"" + name + "\" is in the build order twice");
        p.build_order.push_back(name);
    }
    // Need not appear in the build order; no check here ties the two together.
    p.entry_scene = n.at("entry_scene").string();
    if (n.has("settings")) {
        const node s = n.at("settings");
        s.expect_object();
        // Every setting must be a JSON string, including those that hold numbers.
        for (const auto& [key, value] : s.members()) p.settings[std::string(key)] = value.string();
    }
    if (n.has("fonts")) read_fonts(n.at("fonts"), p);
    if (n.has("clips")) {
        const node cs = n.at("clips");
        cs.expect_object();
        // The key serves twice, as the key in the map and as the clip's own name.
        for (const auto& [key, clip] : cs.members())
            p.clips[std::string(key)] = read_clip(clip, std::string(key));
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

// A missing key has no node to report at, so the error is built by hand from the file kept in the
// project and the path "/settings".
void check_required_settings(const project& p, const catalogue& types) {
    for (const std::string& key : types.required_settings())
        if (!p.settings.count(key))
            throw load_error(p.file, "/settings", "missing setting \"" + key + "\"");
}

}  // namespace kairon
