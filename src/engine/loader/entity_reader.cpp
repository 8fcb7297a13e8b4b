/*
 * Turns entity nodes into entity_desc trees in two passes. read_entity walks a tree recursively,
 * gives each entity the next number in pre-order, fills the parts that stand alone and queues the
 * others as jobs, each holding a number and a node. finish then indexes the whole tree and runs
 * the queued jobs against it. Read the roots in file order and hand those same roots to finish,
 * since a job finds its entity by number alone.
 */
#include "engine/loader/entity_reader.h"

#include <utility>

#include "engine/loader/animator_reader.h"
#include "engine/loader/audio_reader.h"
#include "engine/loader/body_reader.h"
#include "engine/loader/collider_reader.h"
#include "engine/loader/entity_index.h"
#include "engine/loader/ui_reader.h"
#include "engine/loader/values.h"

namespace kairon::loader {

namespace {

std::size_t subtree_size(const entity_desc& d) {
    std::size_t n = 1;
    for (const auto& c : d.children) n += subtree_size(c);
    return n;
}

// A template's entities, numbered from 0 in its file, take the numbers of the instance.
void shift_targets(entity_desc& d, int by) {
    for (auto& b : d.behaviours)
        for (auto& v : b.fields)
            if (v.target >= 0) v.target += by;
    // Read through the shared part first: only a button's part needs a copy of its own.
    if (std::as_const(d).ui && std::as_const(d).ui->button_target >= 0) d.ui->button_target += by;
    for (auto& c : d.children) shift_targets(c, by);
}

}  // namespace

// Only keys that are present change `out`. An instance calls this after the template was copied
// in, so whatever it leaves out keeps the template's value.
void entity_reader::read_placement(const node& n, entity_desc& out) {
    if (n.has("name")) {
        out.name = n.at("name").string();
        if (out.name.empty() || out.name.find('/') != std::string::npos)
            n.at("name").fail("an entity's name is not empty and holds no '/'");
    }
    out.display_name = n.string("display_name", out.display_name);
    if (n.has("tag")) out.tag = n.at("tag").string();
    if (n.has("layer")) {
        const node l = n.at("layer");
        const int layer = m_project.layer(l.string());
        if (layer < 0) l.fail("unknown layer \"" + l.string() + "\"");
        out.layer = layer;
    }
    out.active = n.boolean("active", out.active);
    if (n.has("position")) out.position = read_vec3(n.at("position"));
    if (n.has("rotation")) out.rotation = read_vec3(n.at("rotation"));
}

void entity_reader::read_entity(const node& n, entity_desc& out, int depth) {
    n.expect_object();
    if (depth > 16) n.fail("entities nested more than 16 deep");
    // Taken before the children are read, which is what makes the numbering pre-order: a parent's
    // number is lower than those of its whole subtree.
    const int number = m_next++;

    if (n.has("template")) {
        n.only({"template", "name", "display_name", "tag", "layer", "active", "position",
                "rotation", "fields", "comment"});
        const node tn = n.at("template");
        const entity_template* t = m_templates(tn.string(), tn);
        out = t->root;
        out.template_name = t->name;
        // In an instance numbered 7, the template's target 2 becomes 9. Overrides are resolved
        // later, in finish, so the shift touches only targets that came with the template.
        shift_targets(out, number);
        // The copied tree takes a run of numbers without passing through read_entity. With number
        // 7 and four entities it holds 7 to 10, and the next entity read is 11.
        m_next = number + static_cast<int>(subtree_size(out));
        if (n.has("fields")) {
            const node f = n.at("fields");
            f.expect_object();
            // npos in place of a behaviour index tells finish that these are overrides for the
            // instance.
            m_fields.push_back({number, std::string::npos, f});
        }
        read_placement(n, out);
        return;
    }
    n.only({"name", "display_name", "tag", "layer", "active", "position", "rotation", "body",
            "colliders", "audio", "animator", "sprite", "ui", "behaviours", "children", "comment"});
    if (!n.has("name") && !m_is_template) n.fail("an entity needs a \"name\"");
    read_placement(n, out);

    if (n.has("body")) out.body = read_body(n.at("body"));
    if (n.has("colliders")) out.colliders = read_colliders(n.at("colliders"));
    if (n.has("audio")) out.audio = read_audio(n.at("audio"), m_project);
    if (n.has("animator")) out.animator = read_animator(n.at("animator"));
    // Must follow the animator: read_sprite checks sheet tags and states against out.animator.
    if (n.has("sprite")) out.sprite = read_sprite(n.at("sprite"), out, m_sheets);
    if (n.has("behaviours")) {
        std::vector<std::pair<std::size_t, node>> fields;
        out.behaviours = read_behaviours(n.at("behaviours"), m_types, fields);
        for (auto& [index, f] : fields) m_fields.push_back({number, index, f});
    }
    if (n.has("ui")) {
        const node u = n.at("ui");
        out.ui = read_ui(u);
        if (u.has("button")) m_buttons.push_back({number, u.at("button")});
    }
    if (out.animator) m_event_checks.push_back({number, n.at("animator")});
    if (n.has("children")) {
        const node cs = n.at("children");
        cs.expect_array();
        // Sized once before the loop, so the references passed down stay valid while the children
        // are filled.
        out.children.resize(cs.size());
        for (std::size_t i = 0; i < cs.size(); ++i)
            read_entity(cs.at(i), out.children[i], depth + 1);
    }
}

void entity_reader::finish(std::vector<entity_desc>& roots) {
    // Built only now, because the index needs the finished shape of the tree; the jobs below
    // change entities in place.
    const entity_index index(roots, m_is_template);
    for (const auto& check : m_event_checks) check_animator_events(check.n, index.at(check.number));
    field_reader fields(index, m_templates);
    for (const auto& job : m_fields) {
        entity_desc& d = index.at(job.number);
        if (job.behaviour != std::string::npos)
            fields.read(d.behaviours[job.behaviour], job.fields);
        else
            fields.read_overrides(d, job.fields);
    }
    for (const auto& job : m_buttons) resolve_button(job.n, index.at(job.number), index);
}

}  // namespace kairon::loader
