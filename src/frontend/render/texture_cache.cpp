/*
 * Keeps a two-way link: the registry lists the cache, the cache points back, and whichever goes
 * first clears the other's half, so neither is left with a dangling pointer.
 */
#include "frontend/render/texture_cache.h"

#include <algorithm>

namespace kairon::frontend {

void texture_cache::join(gpu_resets& r) {
    if (m_resets == &r) return;
    // A cache is in one registry at most, so one reset does not reach it twice.
    leave();
    r.m_members.push_back(this);
    m_resets = &r;
}

void texture_cache::leave() {
    if (!m_resets) return;
    auto& m = m_resets->m_members;
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
    m_resets = nullptr;
}

gpu_resets::~gpu_resets() {
    // Clears the back pointers directly, because leave() would erase from the list being walked
    // here.
    for (texture_cache* c : m_members) c->m_resets = nullptr;
}

bool gpu_resets::handle(const SDL_Event& e) {
    if (e.type == SDL_RENDER_DEVICE_RESET) {
        device_reset();
        return true;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET) {
        targets_reset();
        return true;
    }
    return false;
}

void gpu_resets::device_reset() {
    // Over a copy, skipping any that left meanwhile: a member may go while another drops.
    const auto members = m_members;
    for (texture_cache* c : members)
        if (std::find(m_members.begin(), m_members.end(), c) != m_members.end()) c->drop_textures();
}

void gpu_resets::targets_reset() {
    const auto members = m_members;
    for (texture_cache* c : members)
        if (std::find(m_members.begin(), m_members.end(), c) != m_members.end())
            c->redraw_targets();
}

}  // namespace kairon::frontend
