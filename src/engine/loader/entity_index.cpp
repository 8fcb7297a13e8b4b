/*
 * Gives each entity a number and turns paths into those numbers. The constructor walks the trees
 * once and records each entity's address in both directions, number to entity and entity to
 * number; resolve then goes down one name at a time and looks up where it ended. All tables hold
 * addresses into the caller's vectors, so adding, removing or moving an entity afterwards leaves
 * them dangling.
 */
#include "engine/loader/entity_index.h"

#include <string>
#include <tuple>

namespace kairon::loader {

namespace {
// A parent comes before its children: A with children B (which holds C) and D gives A 0, B 1, C 2,
// D 3. entity_reader counts in the same order, and its stored numbers are used with this list.
void flatten(entity_desc& d, std::vector<entity_desc*>& out) {
    out.push_back(&d);
    for (auto& c : d.children) flatten(c, out);
}
// A path that leads to no entity (matches 0) or to more than one.
[[noreturn]] void fail_path(const node& n, const std::string& path, const std::string& name,
                            int matches) {
    if (matches == 0)
        n.fail("path \"" + path + "\" leads nowhere: no entity \"" + name + "\" there");
    n.fail("path \"" + path + "\" is ambiguous: " + std::to_string(matches) +
           " entities are named \"" + name + "\"");
}

}  // namespace

entity_index::entity_index(std::vector<entity_desc>& roots, bool is_template)
    : m_roots(roots), m_is_template(is_template) {
    for (auto& r : roots) flatten(r, m_flat);
    for (std::size_t i = 0; i < m_flat.size(); ++i) m_number[m_flat[i]] = static_cast<int>(i);
}

const entity_index::name_index& entity_index::names_of(
    const std::vector<entity_desc>& level) const {
    auto [it, made] = m_names.try_emplace(&level);
    // The first entity of a name is stored with a count of 0 and each bearer adds one, so three
    // "Crate" leave the first and 3. The keys are views of the entities' own names, which must not
    // change while the index lives.
    if (made)
        for (const auto& c : level) ++it->second.try_emplace(c.name, &c, 0).first->second.second;
    return it->second;
}

int entity_index::resolve(const node& n) const {
    const std::string path = n.string();
    const entity_desc* at = nullptr;
    const std::vector<entity_desc>* level = &m_roots;
    if (m_is_template) {
        // A template has one root, so `roots` must not be empty here.
        at = &m_roots.front();
        level = &at->children;
        if (path.empty() || path == ".") return m_number.at(at);
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // For "A/B" the first turn takes "A" (start 0, slash 1), the second "B" (start 2, no
        // slash).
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
        if (!found) fail_path(n, path, name, 0);
        // Namesakes fail at their own level, even if only one of them has the rest of the path
        // below it.
        if (matches > 1) fail_path(n, path, name, matches);
        at = found;
        level = &at->children;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return m_number.at(at);
}

}  // namespace kairon::loader
