/*
 * Finds behaviour types, fields and methods by name, and makes behaviours with labelled reference
 * fields. An unknown name gives null or no_method for the caller to handle, while a reference that
 * can't be resolved throws.
 */
#include "engine/catalogue.h"

namespace kairon {

const char* kind_name(field_kind k) {
    switch (k) {
        case field_kind::boolean:
            return "bool";
        case field_kind::int32:
            return "int32";
        case field_kind::float32:
            return "float";
        case field_kind::string:
            return "string";
        case field_kind::colour:
            return "colour";
        case field_kind::gradient:
            return "gradient";
        case field_kind::template_ref:
            return "template";
        case field_kind::entity_ref:
            return "entity";
        case field_kind::behaviour_ref:
            return "behaviour";
        case field_kind::audio_ref:
            return "audio source";
        case field_kind::animator_ref:
            return "animator";
        case field_kind::body_ref:
            return "body";
        case field_kind::slider_ref:
            return "slider";
        case field_kind::image_ref:
            return "image";
        case field_kind::joystick_ref:
            return "joystick";
    }
    // Reached just for a value outside the enum; with no default case, compilers can warn about a
    // kind left out.
    return "?";
}

const field_info* behaviour_type::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f->name == n) return f.get();
    return nullptr;
}

const method_info* behaviour_type::method(std::string_view n) const {
    // The index's keys are views of the names inside `methods`, so that vector must stay unchanged
    // once indexed.
    auto it = method_index.find(n);
    return it == method_index.end() ? nullptr : &methods[it->second];
}

std::uint32_t behaviour_type::method_of(std::string_view n) const {
    auto it = method_index.find(n);
    return it == method_index.end() ? no_method : static_cast<std::uint32_t>(it->second);
}

// Matches the exact type by address: a derived type's behaviour fails here, though a field's
// target_is accepts it.
bool behaviour_type::is(const behaviour& b) const {
    return &b.type() == this;
}

const behaviour_type* catalogue::find(std::string_view name) const {
    auto it = m_by_name.find(name);
    return it == m_by_name.end() ? nullptr : it->second;
}

std::unique_ptr<behaviour> catalogue::make(const behaviour_type& t) const {
    auto b = t.make();
    // Plain value fields have no stamp, and calling an empty std::function would throw.
    for (const auto& f : t.fields)
        if (f->stamp) f->stamp(*b);
    return b;
}

namespace detail {
// With three entities in scope, targets 0 to 2 can resolve, while -1, 3 or a null slot throws with
// the field's name.
entity* checked_target(const field_value& v, const instance_scope& scope) {
    entity* e = scope.at(v.target);
    if (!e) throw missing_reference("reference to an entity outside this scene: " + v.field->name);
    return e;
}
}  // namespace detail

}  // namespace kairon
