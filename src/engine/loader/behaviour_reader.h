// An entity's "behaviours" and their "fields". The types are read with the entity; the
// fields only once the whole file is read, since a reference may name any entity in it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/catalogue.h"
#include "engine/json_reader.h"
#include "engine/loader/entity_index.h"
#include "engine/scene_desc.h"

namespace kairon::loader {

// A template by name, loaded on first use; throws load_error at `where`.
using template_lookup =
    std::function<const entity_template*(const std::string& name, const node& where)>;

// The behaviour list; each behaviour's "fields" object, with its index, into `fields`.
std::vector<behaviour_desc> read_behaviours(const node& n, const catalogue& types,
                                            std::vector<std::pair<std::size_t, node>>& fields);

// Field values of one file, against its entities.
class field_reader {
public:
    field_reader(const entity_index& entities, const template_lookup& templates)
        : m_entities(entities), m_templates(templates) {}

    // {"field": value} for one behaviour; null leaves a field as the behaviour makes it.
    void read(behaviour_desc& b, const node& fields);
    // A template instance's overrides, {"type": {"field": value}}, on its root `d`.
    void read_overrides(entity_desc& d, const node& fields);

private:
    field_value read_value(const field_info& f, const node& v);
    // Whether `target` has a behaviour that the behaviour reference `f` can hold.
    bool carries(const field_info& f, const entity_desc& target);

    const entity_index& m_entities;
    const template_lookup& m_templates;
    std::map<std::pair<const field_info*, const behaviour_type*>, bool> m_carries;
};

}  // namespace kairon::loader
