/*
 * Reads behaviours in two steps, so that a field can refer to an entity that appears later in the
 * file. The first step resolves type names and sets the "fields" objects aside; the second, run
 * once the entities are indexed, converts each value by its field's kind and checks that a
 * referenced entity has what the field needs. Template overrides go through the same conversion.
 * The field reader holds its entity index and template lookup by reference, so both must outlive
 * it.
 */
#include "engine/loader/behaviour_reader.h"

#include "engine/loader/values.h"

namespace kairon::loader {

std::vector<behaviour_desc> read_behaviours(const node& bs, const catalogue& types,
                                            std::vector<std::pair<std::size_t, node>>& fields) {
    bs.expect_array();
    std::vector<behaviour_desc> out;
    out.reserve(bs.size());
    for (std::size_t i = 0; i < bs.size(); ++i) {
        const node b = bs.at(i);
        b.only({"type", "fields"});
        const node tn = b.at("type");
        const behaviour_type* t = types.find(tn.string());
        if (!t) tn.fail("unknown behaviour \"" + tn.string() + "\"");
        out.push_back({t, {}});
        if (b.has("fields")) {
            const node f = b.at("fields");
            f.expect_object();
            // The index ties the fields to their behaviour, as each pass adds exactly one to the
            // result: if only the third of three has fields, the single pair holds 2. The node
            // points into the parsed document and its file name, so both must live until the
            // fields are read.
            fields.emplace_back(i, f);
        }
    }
    return out;
}

// One matching behaviour is enough, and a target without behaviours gives false. The test needs a
// real instance, so one is made per pair of field and type and the answer is cached for later
// references.
bool field_reader::carries(const field_info& f, const entity_desc& target) {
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

field_value field_reader::read_value(const field_info& f, const node& v) {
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
            // A plain path and the object form both end up in path; in the object form a missing
            // index means 0.
            node path = v;
            if (v.is_object()) {
                v.only({"entity", "index"});
                path = v.at("entity");
                out.audio_index = v.int32("index", 0);
            }
            out.target = m_entities.resolve(path);
            const entity_desc& t = m_entities.at(out.target);
            // An entity with two sources accepts 0 and 1; one with none refuses every index.
            if (out.audio_index < 0 || out.audio_index >= static_cast<int>(t.audio.size()))
                v.fail("entity \"" + t.name + "\" has no audio source " +
                       std::to_string(out.audio_index));
            break;
        }
        // Handles every kind not listed above as an entity reference. Only behaviour references
        // need the cached instance test; the others are decided from the entity's description.
        default: {
            out.target = m_entities.resolve(v);
            const entity_desc& t = m_entities.at(out.target);
            const bool ok = f.kind == field_kind::behaviour_ref ? carries(f, t) : f.accepts(t);
            if (!ok)
                v.fail("entity \"" + t.name + "\" has no " + kind_name(f.kind) + " that field \"" +
                       f.name + "\" can use");
            break;
        }
    }
    return out;
}

// The name and tunable checks come before the null test, so a misspelled or internal field is
// refused even when its value is null. Values are appended to what the behaviour already holds.
void field_reader::read(behaviour_desc& b, const node& fields) {
    for (const auto& [key, v] : fields.members()) {
        const field_info* f = b.type->field(key);
        if (!f) v.fail("unknown field \"" + std::string(key) + "\" of " + b.type->name);
        if (!f->tunable)
            v.fail("field \"" + std::string(key) + "\" of " + b.type->name +
                   " is internal state, not scene data");
        if (v.is_null()) continue;  // left as the behaviour makes it
        b.fields.push_back(read_value(*f, v));
    }
}

void field_reader::read_overrides(entity_desc& d, const node& fields) {
    for (const auto& [key, per_type] : fields.members()) {
        per_type.expect_object();
        behaviour_desc* target = nullptr;
        for (auto& b : d.behaviours)
            if (b.type->name == key) target = &b;
        if (!target)
            per_type.fail("template \"" + d.template_name + "\" has no behaviour \"" +
                          std::string(key) + "\" on its root");
        read(*target, per_type);
    }
}

}  // namespace kairon::loader
