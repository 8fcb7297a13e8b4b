/*
 * Looks up a project's layers, settings and scenes by exact name; a missing layer or scene gives
 * -1, while a missing setting throws.
 */
#include "engine/project.h"

#include <stdexcept>

#include "engine/handle.h"

namespace kairon {

int project::layer(std::string_view name) const {
    // Unused layers have empty names, so an empty name would match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers[i] == name) return i;
    return -1;
}

const std::string& project::setting(std::string_view key) const {
    auto it = settings.find(key);
    if (it == settings.end())
        throw missing_reference("missing setting \"" + std::string(key) + "\" in project.json");
    return it->second;
}

int project::build_index(std::string_view scene) const {
    for (std::size_t i = 0; i < build_order.size(); ++i)
        if (build_order[i] == scene) return static_cast<int>(i);
    return -1;
}

}  // namespace kairon
