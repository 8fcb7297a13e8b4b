// The missing-reference matrix. For every scene of the build order and every reference its
// behaviours hold, a variant of the scene without that one reference runs for a few seconds
// under busy fighter input. Every variant must run to its end, keep the rest of the scene
// going, and, where the reference is used within the run, report it with an error line that
// names it. The variants come from the scenes and the catalogue themselves, so the matrix
// grows with every behaviour and scene. docs/reliability.md gives the rule in full.
//
//   field     a reference field set from scene data, taken out of the scene's description
//   template  the same for a template that the scene instantiates
//   cleared   any reference field of a started behaviour, emptied before the first frame
//   audio     an entity's audio sources taken away
//   entity    an entity that other behaviours took a reference to when they started, a
//             tag's entities, or the game manager's entity, taken out of the scene
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "engine/scene_loader.h"
#include "tests/reliability/support.h"

namespace kairon::testing {
namespace {

constexpr double k_seconds = 3;

bool is_reference(field_kind k) {
    switch (k) {
        case field_kind::boolean:
        case field_kind::int32:
        case field_kind::float32:
        case field_kind::string:
        case field_kind::colour:
        case field_kind::gradient:
            return false;
        default:
            return true;
    }
}

// ---------------------------------------------------------------- traces

struct line_view {
    double time = 0;
    std::string kind, entity, detail;
};

line_view parse_line(const std::string& l) {
    line_view v;
    std::istringstream in(l);
    std::string t;
    std::getline(in, t, '\t');
    v.time = std::atof(t.c_str());
    std::getline(in, v.kind, '\t');
    std::getline(in, v.entity, '\t');
    std::getline(in, v.detail);
    return v;
}

struct outcome {
    std::vector<std::string> lines;
};

// Error lines of `v` that `base` does not have (as a multiset of whole lines).
std::vector<line_view> new_errors(const outcome& v, const outcome& base) {
    std::multiset<std::string> old;
    for (const auto& l : base.lines)
        if (parse_line(l).kind == "error") old.insert(l);
    std::vector<line_view> out;
    for (const auto& l : v.lines) {
        const line_view p = parse_line(l);
        if (p.kind != "error") continue;
        if (auto it = old.find(l); it != old.end())
            old.erase(it);
        else
            out.push_back(p);
    }
    return out;
}

std::vector<std::string> without(const std::vector<std::string>& lines,
                                 const std::function<bool(const line_view&)>& drop) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (!drop(parse_line(l))) out.push_back(l);
    return out;
}

std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "first difference at line " + std::to_string(i + 1) + ": with the reference \"" +
           (i < b.size() ? b[i] : "(end)") + "\", without it \"" + (i < a.size() ? a[i] : "(end)") +
           "\"";
}

// ---------------------------------------------------------------- scene surgery

struct flat_entity {
    entity_desc* desc;
    int parent;
};

void flatten(std::vector<entity_desc>& level, int parent, std::vector<flat_entity>& out) {
    for (auto& d : level) {
        const int me = static_cast<int>(out.size());
        out.push_back({&d, parent});
        flatten(d.children, me, out);
    }
}

std::vector<flat_entity> flat(scene_desc& s) {
    std::vector<flat_entity> out;
    flatten(s.entities, -1, out);
    return out;
}

// The scene without the entities numbered in `gone` (and their children). References into
// them are dropped with them; the rest are renumbered.
scene_desc remove_entities(const scene_desc& original, std::set<int> gone) {
    scene_desc s = original;
    const auto all = flat(s);
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].parent >= 0 && gone.count(all[i].parent)) gone.insert(static_cast<int>(i));
    std::vector<int> number(all.size(), -1);
    int next = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (!gone.count(static_cast<int>(i))) number[i] = next++;
    for (auto& f : all) {
        for (auto& b : f.desc->behaviours) {
            std::erase_if(b.fields, [&](const field_value& v) {
                return v.target >= 0 && number[static_cast<std::size_t>(v.target)] < 0;
            });
            for (auto& v : b.fields)
                if (v.target >= 0) v.target = number[static_cast<std::size_t>(v.target)];
        }
        if (f.desc->ui && f.desc->ui->button_target >= 0)
            f.desc->ui->button_target = number[static_cast<std::size_t>(f.desc->ui->button_target)];
    }
    std::function<void(std::vector<entity_desc>&, int&)> prune =
        [&](std::vector<entity_desc>& level, int& i) {
            std::vector<entity_desc> kept;
            for (auto& d : level) {
                const bool keep = !gone.count(i++);
                prune(d.children, i);
                if (keep) kept.push_back(std::move(d));
            }
            level = std::move(kept);
        };
    int i = 0;
    prune(s.entities, i);
    return s;
}

// ---------------------------------------------------------------- the probe

// An entity of its own in every run, far from the rest: its frame steps, delayed calls and
// sequence write a line every half second. However the scene's other entities fare, these
// must all come as in the reference run: the rest of the scene goes on.
struct reliability_probe : behaviour {
    static void describe(type_builder<reliability_probe>&) {}
    void on_start() override {
        call_later("tick", 0.5f);
        start_sequence(beat());
    }
    void on_frame() override {
        if (time() < m_next) return;
        log("probe frame");
        m_next += 0.5;
    }
    void tick() {
        log("probe call");
        call_later("tick", 0.5f);
    }
    sequence beat() {
        while (true) {
            co_await wait(0.5f);
            log("probe sequence");
        }
    }
    double m_next = 0.5;

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"tick", &reliability_probe::tick}};
};

const char* const k_probe = "Reliability Probe";

const behaviour_type& probe_type() {
    static const catalogue types = [] {
        catalogue c;
        c.add<reliability_probe>("reliability_probe");
        return c;
    }();
    return *types.find("reliability_probe");
}

scene_desc with_probe(const scene_desc& s) {
    scene_desc out = s;
    entity_desc probe;
    probe.name = k_probe;
    probe.position = {-100000, -100000, 0};
    probe.behaviours.push_back({&probe_type(), {}});
    out.entities.push_back(std::move(probe));
    return out;
}

// The probe's lines of `a` until either run changed scene (a load may come at another time
// without the reference, and takes the probe with the old scene).
std::vector<std::string> probe_lines(const outcome& a, const outcome& b) {
    auto first_load = [](const outcome& o) {
        int scenes = 0;
        for (const auto& l : o.lines) {
            const line_view p = parse_line(l);
            if (p.kind == "scene" && ++scenes == 2) return p.time;
        }
        return 1e300;
    };
    const double until = std::min(first_load(a), first_load(b));
    std::vector<std::string> out;
    for (const auto& l : a.lines) {
        const line_view p = parse_line(l);
        if (p.entity == k_probe && p.time < until) out.push_back(l);
    }
    return out;
}

// ---------------------------------------------------------------- the matrix of one scene

// A reference a started behaviour holds: whose it is and what it points at.
struct held {
    int holder;  // scene entity (pre-order number)
    std::size_t behaviour;
    const field_info* field;
    int target;  // scene entity it points at, -1 when empty or not a scene entity
};

class scene_matrix {
public:
    scene_matrix(const catalogue& types, asset_library& lib, const std::string& name)
        : m_types(types),
          m_lib(lib),
          m_name(name),
          m_scene(*lib.scenes.at(name)),
          m_index(lib.project.build_index(name)),
          m_input(busy_fighter(0, k_seconds)) {}
    explicit scene_matrix(const std::string& name)
        : scene_matrix(assets().types, *assets().lib, name) {}

    // How many variants of each kind ran ("field", "cleared", ...).
    const std::map<std::string, int>& kinds() const { return m_kinds; }

    void run_all() {
        m_base = run(m_scene);
        take_inventory();
        field_variants();
        cleared_variants();
        audio_variants();
        entity_variants();
        std::cout << m_name << ":";
        for (const auto& [kind, n] : m_kinds) std::cout << ' ' << n << ' ' << kind;
        std::cout << " variants\n";
    }

    // The variants of a template the scene uses (see template_references below): each
    // reference field the template sets, taken out of the template (for what spawns from it)
    // and out of every instance of it that the scene file places.
    void template_variants(entity_template& t) {
        m_base = run(m_scene);
        std::vector<entity_desc*> descs;
        std::function<void(entity_desc&)> walk = [&](entity_desc& d) {
            descs.push_back(&d);
            for (auto& c : d.children) walk(c);
        };
        walk(t.root);
        for (std::size_t k = 0; k < descs.size(); ++k)
            for (std::size_t b = 0; b < descs[k]->behaviours.size(); ++b)
                for (const field_info* field : reference_fields(descs[k]->behaviours[b])) {
                    const auto drop = [&](behaviour_desc& bd) {
                        std::erase_if(bd.fields,
                                      [&](const field_value& v) { return v.field == field; });
                    };
                    auto& tb = descs[k]->behaviours[b];
                    const std::vector<field_value> saved = tb.fields;
                    drop(tb);
                    scene_desc v = m_scene;
                    for (const flat_entity& f : flat(v)) {
                        if (f.desc->template_name != t.name) continue;
                        // The instance is a copy of the template's entities, in the same order.
                        std::vector<entity_desc*> copy;
                        std::function<void(entity_desc&)> take = [&](entity_desc& d) {
                            copy.push_back(&d);
                            for (auto& c : d.children) take(c);
                        };
                        take(*f.desc);
                        drop(copy[k]->behaviours[b]);
                    }
                    const outcome out = run(v);
                    tb.fields = saved;
                    const std::string label = tb.type->name + "." + field->name;
                    check("template: " + t.name + " " + descs[k]->name + " without " + label, out,
                          [&](const line_view& e) {
                              return e.detail.find(label) != std::string::npos;
                          });
                }
        std::cout << t.name << " in " << m_name << ": " << m_kinds["template"]
                  << " template variants\n";
    }

private:
    outcome run(const scene_desc& s, const std::function<void(world&)>& at_start = {}) {
        run_options o;
        o.seconds = k_seconds;
        return {
            split_lines(run_trace(m_lib, m_types, with_probe(s), m_index, m_input, o, at_start))};
    }

    // Which references the started behaviours hold, and what every scene entity is called.
    void take_inventory() {
        scene_desc copy = m_scene;
        const std::size_t n = flat(copy).size();
        run(m_scene, [&](world& w) {
            const auto& es = w.entities();
            std::map<const entity*, int> number;
            for (std::size_t i = 0; i < n && i < es.size(); ++i)
                number[es[i]] = static_cast<int>(i);
            for (std::size_t i = 0; i < n && i < es.size(); ++i) {
                m_names.push_back(es[i]->name());
                for (std::size_t b = 0; b < es[i]->behaviours().size(); ++b)
                    for (const auto& f : es[i]->behaviours()[b]->type().fields) {
                        if (!f->clear) continue;
                        int target = -1;
                        if (f->target)
                            if (auto it = number.find(f->target(*es[i]->behaviours()[b]));
                                it != number.end())
                                target = it->second;
                        m_held.push_back({static_cast<int>(i), b, f.get(), target});
                    }
            }
        });
    }

    // One scene-data reference field taken out.
    void field_variants() {
        scene_desc copy = m_scene;
        const auto all = flat(copy);
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t b = 0; b < all[i].desc->behaviours.size(); ++b)
                for (const field_info* field : reference_fields(all[i].desc->behaviours[b])) {
                    scene_desc v = m_scene;
                    auto& vb = flat(v)[i].desc->behaviours[b];
                    std::erase_if(vb.fields,
                                  [&](const field_value& fv) { return fv.field == field; });
                    const std::string type = vb.type->name;
                    const std::string label = type + "." + field->name;
                    const std::string who = all[i].desc->name;
                    check("field: " + who + " without " + label, run(v), [&](const line_view& e) {
                        return e.detail.find(label) != std::string::npos ||
                               (e.entity == who && e.detail.find(type + ".") != std::string::npos);
                    });
                }
    }

    // The reference fields scene data sets on a behaviour, each once (a template instance may
    // set a field its template sets already: both go together).
    static std::vector<const field_info*> reference_fields(const behaviour_desc& b) {
        std::vector<const field_info*> out;
        for (const auto& v : b.fields)
            if (is_reference(v.field->kind) &&
                std::find(out.begin(), out.end(), v.field) == out.end())
                out.push_back(v.field);
        return out;
    }

    // Any reference of a started behaviour emptied before the first frame, as if its object
    // had gone. The engine's guard or the behaviour's own test of it must keep the run going;
    // no error line is asked for, as presence is what some behaviours test. Whether the
    // emptied reference changed anything is kept: it says the reference is used in the run.
    void cleared_variants() {
        for (const held& h : m_held) {
            const outcome v = run(m_scene, [&](world& w) {
                h.field->clear(
                    *w.entities()[static_cast<std::size_t>(h.holder)]->behaviours()[h.behaviour]);
            });
            m_used[key(h)] = v.lines != m_base.lines;
            check("cleared: " + m_names[static_cast<std::size_t>(h.holder)] + " " +
                      h.field->label->owner + "." + h.field->name + " emptied at start",
                  v, {});
        }
    }

    // An entity's audio sources taken away, with the scene-data references to them.
    void audio_variants() {
        scene_desc copy = m_scene;
        const auto all = flat(copy);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].desc->audio.empty()) continue;
            scene_desc v = m_scene;
            const auto vall = flat(v);
            vall[i].desc->audio.clear();
            std::set<std::string> dropped;
            for (auto& f : vall)
                for (auto& b : f.desc->behaviours)
                    std::erase_if(b.fields, [&](const field_value& fv) {
                        const bool gone = fv.field->kind == field_kind::audio_ref &&
                                          fv.target == static_cast<int>(i);
                        if (gone) dropped.insert(b.type->name + "." + fv.field->name);
                        return gone;
                    });
            std::set<std::string> holders{all[i].desc->name};
            for (const held& h : m_held)
                if (h.target == static_cast<int>(i) && h.field->kind == field_kind::audio_ref)
                    holders.insert(m_names[static_cast<std::size_t>(h.holder)]);
            const std::string who = all[i].desc->name;
            const outcome out = run(v);
            // Unused within the run: nothing differs but the sounds it no longer plays.
            const auto silent = without(m_base.lines, [&](const line_view& l) {
                return l.kind == "sound" && l.entity == who;
            });
            check(
                "audio: " + who + " without its audio sources", out,
                [&](const line_view& e) {
                    if (holders.count(e.entity) ||
                        e.detail.find("\"" + who + "\"") != std::string::npos)
                        return true;
                    for (const auto& d : dropped)
                        if (e.detail.find(d) != std::string::npos) return true;
                    return false;
                },
                &silent);
        }
    }

    // Entities taken out: each one a started behaviour took a reference to, each tag's
    // entities, and the game manager's entity. A holder must report the loss if emptying its
    // reference at start was noticed in the run.
    void entity_variants() {
        scene_desc copy = m_scene;
        const auto all = flat(copy);
        std::map<std::set<int>, std::string> sets;
        for (const held& h : m_held)
            if (h.target >= 0 && h.target != h.holder)
                sets.emplace(std::set<int>{h.target},
                             "entity \"" + all[static_cast<std::size_t>(h.target)].desc->name +
                                 "\" (taken at start)");
        std::map<std::string, std::set<int>> by_tag;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].desc->tag != "Untagged")
                by_tag[all[i].desc->tag].insert(static_cast<int>(i));
        for (const auto& [tag, members] : by_tag)
            sets.emplace(members, "the entities tagged \"" + tag + "\"");
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto& b : all[i].desc->behaviours)
                if (b.type->name == "GameManager")
                    sets.emplace(std::set<int>{static_cast<int>(i)},
                                 "the game manager's entity \"" + all[i].desc->name + "\"");

        for (const auto& [gone, what] : sets) {
            std::set<int> closed = gone;
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i].parent >= 0 && closed.count(all[i].parent))
                    closed.insert(static_cast<int>(i));
            // A holder, and the "type.field" label that names its reference in an error line: a
            // behaviour called by another (a health bar set by its fighter) reports inside the
            // caller's event, under the caller's entity, but still names its own field.
            std::set<std::pair<std::string, std::string>> must_report;
            for (const held& h : m_held)
                if (h.target >= 0 && closed.count(h.target) && !closed.count(h.holder) &&
                    m_used[key(h)])
                    must_report.emplace(m_names[static_cast<std::size_t>(h.holder)],
                                        h.field->label->owner + "." + h.field->name);
            const outcome v = run(remove_entities(m_scene, gone));
            check("entity: without " + what, v, {});
            const auto errors = new_errors(v, m_base);
            for (const auto& [holder, label] : must_report) {
                const bool reported =
                    std::any_of(errors.begin(), errors.end(), [&](const line_view& e) {
                        return e.entity == holder || e.detail.find(label) != std::string::npos;
                    });
                EXPECT_TRUE(reported) << m_name << ": without " << what << ": \"" << holder
                                      << "\" took a reference to it at start and uses it in the "
                                         "run, but no error line of its own says it is missing";
            }
        }
    }

    // Every variant: it ran to its end and the rest of the scene went on after its first new
    // error. With `names`, a new error line must name the missing reference, unless the run
    // is the same as with it (`unused`, default: the reference run itself).
    void check(const std::string& what, const outcome& v,
               const std::function<bool(const line_view&)>& names,
               const std::vector<std::string>* unused = nullptr) {
        ++m_kinds[what.substr(0, what.find(':'))];
        SCOPED_TRACE(m_name + ": " + what);
        ASSERT_FALSE(v.lines.empty());
        EXPECT_EQ(parse_line(v.lines.back()).kind, "end");
        EXPECT_EQ(v.lines.back(), m_base.lines.back()) << "the run did not reach its end";
        EXPECT_EQ(probe_lines(v, m_base), probe_lines(m_base, v))
            << "the rest of the scene did not go on";
        const auto errors = new_errors(v, m_base);
        if (!names) return;
        if (std::any_of(errors.begin(), errors.end(), names)) return;
        const std::vector<std::string>& same = unused ? *unused : m_base.lines;
        EXPECT_EQ(v.lines, same)
            << "the missing reference changed the run, but no error line names it; "
            << first_difference(v.lines, same);
    }

    static std::string key(const held& h) {
        return std::to_string(h.holder) + "/" + std::to_string(h.behaviour) + "/" + h.field->name;
    }

    const catalogue& m_types;
    asset_library& m_lib;
    std::string m_name;
    const scene_desc& m_scene;
    int m_index;
    std::vector<input_event> m_input;
    outcome m_base;
    std::vector<std::string> m_names;
    std::vector<held> m_held;
    std::map<std::string, bool> m_used;
    std::map<std::string, int> m_kinds;
};

// ---------------------------------------------------------------- the tests

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

std::vector<std::string> scene_names() {
    // Read here, before the tests are listed, so that each scene is a test of its own. A
    // project that does not load lists none; the tests that load the assets say why.
    try {
        return load_project(KAIRON_SOURCE_ASSETS "/project.json").build_order;
    } catch (const load_error&) {
        return {};
    }
}

class reference_matrix : public ::testing::TestWithParam<std::string> {};

TEST_P(reference_matrix, every_variant_of_the_scene_runs_on) {
    const auto& lib = *assets().lib;
    if (lib.scenes.at(GetParam())->entities.empty()) GTEST_SKIP() << "no entities yet";
    scene_matrix(GetParam()).run_all();
}

INSTANTIATE_TEST_SUITE_P(build_order, reference_matrix, ::testing::ValuesIn(scene_names()),
                         test_name);

// A template's references, in the first scene of the build order that names the template: in
// a field, in a template it names, or as an instance the scene file places.
std::vector<std::string> template_names() {
    std::vector<std::string> out;
    const std::filesystem::path dir = KAIRON_SOURCE_ASSETS "/templates";
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool names_template(const entity_desc& d, const entity_template* t,
                    std::set<const entity_template*>& seen) {
    if (d.template_name == t->name) return true;  // placed by the scene file
    for (const auto& b : d.behaviours)
        for (const auto& v : b.fields)
            if (v.tmpl && (v.tmpl == t ||
                           (seen.insert(v.tmpl).second && names_template(v.tmpl->root, t, seen))))
                return true;
    for (const auto& c : d.children)
        if (names_template(c, t, seen)) return true;
    return false;
}

class template_references : public ::testing::TestWithParam<std::string> {};

TEST_P(template_references, every_variant_runs_on) {
    auto& lib = *assets().lib;
    // A template no scene names is not even loaded.
    const auto found = lib.templates.find(GetParam());
    if (found == lib.templates.end()) GTEST_SKIP() << "no scene of the build order names it";
    entity_template& t = *found->second;
    for (const auto& name : scenes_with_content(lib)) {
        std::set<const entity_template*> seen;
        const auto& es = lib.scenes.at(name)->entities;
        if (std::any_of(es.begin(), es.end(),
                        [&](const entity_desc& d) { return names_template(d, &t, seen); })) {
            scene_matrix(name).template_variants(t);
            return;
        }
    }
    GTEST_SKIP() << "no scene of the build order names it";
}

INSTANTIATE_TEST_SUITE_P(templates, template_references, ::testing::ValuesIn(template_names()),
                         test_name);

// Every behaviour type of the catalogue, placed or not: alone on an entity with nothing it
// refers to, then on an entity that has a body, a collider, audio sources and an animator.
std::vector<std::string> type_names() {
    std::vector<std::string> out;
    for (const auto& t : assets().types.types()) out.push_back(t->name);
    return out;
}

class catalogue_alone : public ::testing::TestWithParam<std::string> {};

TEST_P(catalogue_alone, runs_on_with_nothing_to_refer_to) {
    auto& a = assets();
    for (const bool furnished : {false, true}) {
        std::string entity =
            R"({"name": "Subject", "behaviours": [{"type": ")" + GetParam() + R"("}])";
        if (furnished)
            entity += R"(, "tag": "Player", "body": {}, "colliders": [{"shape": "box"}],
                "audio": ["silence", "silence", "silence", "silence", "silence", "silence"],
                "animator": {"states": {"idle": {"length": 0.5}}})";
        const std::string text =
            R"({"entities": [{"name": "Ground", "layer": "Platform", "position": [0, -1],
            "colliders": [{"shape": "box", "size": [40, 1]}]}, )" +
            entity + "}]}";
        std::unique_ptr<scene_desc> scene;
        try {
            scene = parse_scene(text, "alone.json", "alone", *a.lib, a.types);
        } catch (const load_error& e) {
            FAIL() << e.what();
        }
        run_options o;
        o.seconds = k_seconds;
        const auto lines =
            split_lines(run_trace(*a.lib, a.types, *scene, -1, busy_fighter(0, k_seconds), o));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(parse_line(lines.back()).kind, "end")
            << GetParam() << (furnished ? " furnished" : " alone");
    }
}

INSTANTIATE_TEST_SUITE_P(types, catalogue_alone, ::testing::ValuesIn(type_names()), test_name);

// ---------------------------------------------------------------- the matrix itself

// A small campaign of its own, for the matrix to show what it asks: a manager in a shared
// slot, a fighter that takes its foe by tag, its sound and its manager when it starts, and
// fires a template; a foe that takes the fighter by tag; a bar on a UI slider.
struct mini_manager : behaviour {
    ref<audio_source> audio1;
    static void describe(type_builder<mini_manager>& t) {
        t.internal("audio1", &mini_manager::audio1);
    }
    void on_create() override {
        auto& slot = world().shared_slot<mini_manager>();
        if (slot) {
            world().destroy(self());
            return;
        }
        slot = self().get<mini_manager>();
    }
    void on_start() override { audio1 = self().audio(0); }
    void level() {
        audio1->play();
        log("quota");
    }
};

struct mini_bar : behaviour {
    ref<slider> bar;
    static void describe(type_builder<mini_bar>& t) { t.field("bar", &mini_bar::bar); }
    void set_health(int h) { bar->set_value(static_cast<float>(h)); }
};

struct mini_fighter : behaviour {
    ref<mini_bar> healthBar;
    ref<entity> firePoint;
    template_ref shot;
    static void describe(type_builder<mini_fighter>& t) {
        t.field("healthBar", &mini_fighter::healthBar)
            .field("firePoint", &mini_fighter::firePoint)
            .field("shot", &mini_fighter::shot)
            .internal("animator", &mini_fighter::m_animator)
            .internal("target", &mini_fighter::m_target)
            .internal("gameManager", &mini_fighter::m_manager)
            .internal("fire", &mini_fighter::m_fire);
    }
    void on_start() override {
        m_animator = self().animator();
        m_fire = self().audio(0);
        m_manager = world().shared_slot<mini_manager>();
        m_target = world().find_with_tag("enemy");
        log("facing " + m_target->name());  // without a foe the start step ends here
        healthBar->set_health(m_health);
    }
    void on_frame() override {
        if (world().input().key("space") && time() >= m_ready) {
            world().instantiate(shot, firePoint->position(), {0, 0, 0});
            m_fire->play();
            m_ready = time() + 0.25;
        }
        if (m_target)  // the foe may be gone: then the fighter stands
            m_animator->play(m_target->position().x > self().position().x ? "right" : "left");
        else
            m_animator->play("idle");
    }
    void on_trigger_begin(const collider_ref& other) override {
        if (other.entity()->tag() != "enemy") return;
        m_health -= 10;
        healthBar->set_health(m_health);
        if (m_health <= 0) m_manager->level();
    }
    ref<animator> m_animator;
    ref<entity> m_target;
    ref<mini_manager> m_manager;
    ref<audio_source> m_fire;
    int m_health = 100;
    double m_ready = 0;
};

struct mini_foe : behaviour {
    static void describe(type_builder<mini_foe>& t) {
        t.internal("player", &mini_foe::m_player).internal("gameManager", &mini_foe::m_manager);
    }
    void on_start() override {
        m_manager = world().shared_slot<mini_manager>();
        m_player = world().find_with_tag("Player");
        log("hunting " + m_player->name());
    }
    void on_frame() override {
        if (m_player)
            self().translate({m_player->position().x > self().position().x ? 0.02f : -0.02f, 0, 0});
    }
    void on_trigger_begin(const collider_ref& other) override {
        if (other.entity()->name() == "Bolt" && !m_dying) {
            m_dying = true;
            call_later("Die", 0.1f);
        }
    }
    void Die() {
        m_manager->level();
        world().destroy(self());
    }
    ref<entity> m_player;
    ref<mini_manager> m_manager;
    bool m_dying = false;

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"Die", &mini_foe::Die}};
};

struct mini_bolt : behaviour {
    ref<body> rb;
    static void describe(type_builder<mini_bolt>& t) { t.field("rb", &mini_bolt::rb); }
    void on_start() override {
        rb->set_velocity({14, 0});
        call_later("fade", 1.0f);
    }
    void on_trigger_begin(const collider_ref&) override { world().destroy(self()); }
    void fade() { world().destroy(self()); }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"fade", &mini_bolt::fade}};
};

// Tests its reference instead of using it: a silent fallback the matrix must flag.
struct mini_sloppy : behaviour {
    ref<entity> lamp;
    static void describe(type_builder<mini_sloppy>& t) { t.field("lamp", &mini_sloppy::lamp); }
    void on_frame() override {
        if (!lamp) {
            log("no lamp, never mind");
            return;
        }
        lamp->set_active(!lamp->active_self());
    }
};

const char* const k_mini_scene = R"({"entities": [
    {"name": "Manager", "audio": ["blip"], "behaviours": [{"type": "mini_manager"}]},
    {"name": "Ground", "layer": "Platform", "colliders": [{"shape": "box", "size": [40, 1]}]},
    {"name": "Hero", "tag": "Player", "position": [-2, 1.1], "body": {}, "colliders": [{"shape": "box"}], "audio": ["blip"],
     "animator": {"initial": "idle", "states": {"idle": {}, "left": {}, "right": {}}},
     "behaviours": [{"type": "mini_fighter", "fields": {"healthBar": "Bar", "firePoint": "Hero/Muzzle", "shot": "bolt"}}],
     "children": [{"name": "Muzzle", "position": [0.8, 0]}]},
    {"name": "Foe", "tag": "enemy", "position": [2, 1.1], "body": {},
     "colliders": [{"shape": "box"}, {"shape": "box", "size": [1.3, 1.3], "trigger": true}], "behaviours": [{"type": "mini_foe"}]},
    {"name": "Bar", "ui": {"slider": {"min": 0, "max": 100}}, "behaviours": [{"type": "mini_bar", "fields": {"bar": "Bar"}}]}]})";

struct mini_campaign {
    catalogue types;
    asset_library lib;
    mini_campaign() {
        types.add<mini_manager>("mini_manager");
        types.add<mini_bar>("mini_bar");
        types.add<mini_fighter>("mini_fighter");
        types.add<mini_foe>("mini_foe");
        types.add<mini_bolt>("mini_bolt");
        types.add<mini_sloppy>("mini_sloppy");
        lib.project = load_project(KAIRON_TEST_DATA "/reliability/project.json");
        lib.templates["bolt"] =
            parse_template(R"({"name": "Bolt", "layer": "Shot", "body": {"gravity_scale": 0},
            "colliders": [{"shape": "circle", "radius": 0.1, "trigger": true}], "behaviours": [{"type": "mini_bolt", "fields": {"rb": "."}}]})",
                           "bolt.json", "bolt", lib, types);
        lib.scenes["first"] = parse_scene(k_mini_scene, "first.json", "first", lib, types);
        lib.scenes["second"] = parse_scene(
            R"({"entities": [{"name": "Ground", "colliders": [{"shape": "box", "size": [40, 1]}]},
            {"name": "Sloppy", "behaviours": [{"type": "mini_sloppy", "fields": {"lamp": "Lamp"}}]}, {"name": "Lamp"}]})",
            "second.json", "second", lib, types);
    }
};

TEST(reference_matrix_itself, asks_each_kind_of_question_of_a_small_campaign) {
    mini_campaign c;
    {
        // The campaign does what the matrix is to take apart: the foe dies and reports it.
        run_options o;
        o.seconds = k_seconds;
        const std::string base =
            run_trace(c.lib, c.types, *c.lib.scenes["first"], 0, busy_fighter(0, k_seconds), o);
        ASSERT_NE(base.find("Manager\tquota"), std::string::npos) << base;
        ASSERT_NE(base.find("Hero\tfacing Foe"), std::string::npos) << base;
    }
    scene_matrix m(c.types, c.lib, "first");
    m.run_all();
    m.template_variants(*c.lib.templates["bolt"]);
    EXPECT_EQ(m.kinds().at("field"), 4);     // healthBar, firePoint, shot, bar
    EXPECT_EQ(m.kinds().at("template"), 1);  // rb
    EXPECT_EQ(m.kinds().at("cleared"), 11);  // every reference field of every started behaviour
    EXPECT_EQ(m.kinds().at("audio"), 2);     // Manager, Hero
    EXPECT_EQ(m.kinds().at("entity"),
              5);  // Manager, Foe, Hero, Muzzle, Bar (the tags add nothing new)
}

TEST(reference_matrix_itself, flags_a_reference_that_is_tested_instead_of_used) {
    mini_campaign c;
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        scene_matrix(c.types, c.lib, "second").run_all();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i)
        messages.push_back(failures.GetTestPartResult(i).message());
    ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(messages);
    EXPECT_NE(messages[0].find("Sloppy without mini_sloppy.lamp"), std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find("the missing reference changed the run, but no error line names it"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(
        messages[1].find(
            "\"Sloppy\" took a reference to it at start and uses it in the run, but no error line"),
        std::string::npos)
        << messages[1];
}

}  // namespace
}  // namespace kairon::testing
