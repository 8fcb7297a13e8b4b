/*
 * Builds the missing-reference error and hands out entity slots, whose freed indexes are reused
 * under a new generation.
 */
#include "engine/handle.h"

#include "engine/scene_desc.h"

namespace kairon {

void throw_missing(const field_label* label, const char* what) {
    std::string msg = "missing reference";
    // With both parts the text reads "missing reference: tarsk.healthBar (no template)"; without a
    // label, "missing reference: no template".
    if (label) msg += ": " + label->owner + "." + label->field;
    if (what) msg += std::string(label ? " (" : ": ") + what + (label ? ")" : "");
    throw missing_reference(msg);
}

std::uint32_t entity_slots::acquire(entity* e, std::uint32_t& generation) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    m_slots[index].ptr = e;
    generation = m_slots[index].generation;
    return index;
}

void entity_slots::release(std::uint32_t index) {
    m_slots[index].ptr = nullptr;
    // Handles holding the old generation stop resolving from here on, before the index can be
    // reused.
    ++m_slots[index].generation;
    m_free.push_back(index);
}

const entity_template& template_ref::operator*() const {
    if (!m_tmpl) throw_missing(m_label, "no template");
    return *m_tmpl;
}

}  // namespace kairon
