// The entities of one scene or template, once all are read: by number (pre-order, as
// scene_desc.h numbers them) and by path. A path names an entity by the names from a root
// down, "Parent/Child"; in a template it starts below the template's root, and "" or "."
// is the root itself. A path that leads nowhere or to two entities is an error at its node.
#pragma once

#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/json_reader.h"
#include "engine/scene_desc.h"

namespace kairon::loader {

class entity_index {
public:
    // `roots` must outlive the index and keep its shape.
    entity_index(std::vector<entity_desc>& roots, bool is_template);

    entity_desc& at(int number) const { return *m_flat[static_cast<std::size_t>(number)]; }
    // The number of the entity the path at `n` names.
    int resolve(const node& n) const;

private:
    // Each level of entities (the roots, or one entity's children) by name: the first entity
    // of that name and how many bear it. Made on the first path through that level.
    using name_index = std::unordered_map<std::string_view, std::pair<const entity_desc*, int>>;
    const name_index& names_of(const std::vector<entity_desc>& level) const;

    const std::vector<entity_desc>& m_roots;
    bool m_is_template;
    std::vector<entity_desc*> m_flat;
    std::unordered_map<const entity_desc*, int> m_number;
    mutable std::unordered_map<const std::vector<entity_desc>*, name_index> m_names;
};

}  // namespace kairon::loader
