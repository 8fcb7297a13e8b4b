#include "frontend/camera.h"

#include <cmath>

#include "engine/world.h"

namespace kairon::frontend {

const entity* follow_camera::target(const world& w) {
    if (auto k = w.find("Kairon"); k && k->active()) return k.get();
    // A Kairon placed under another entity is still the one to follow.
    for (const entity* e : w.entities())
        if (e->name() == "Kairon" && e->active() && !e->destroyed()) return e;
    return nullptr;
}

void follow_camera::update(const world& w, float dt) {
    const entity* t = target(w);
    if (!t) {
        if (m_snap) m_centre = k_default_centre;  // a scene without Kairon: the default view
        return;
    }
    const vec3 p = t->position();
    const vec2 goal{p.x, p.y};
    // A target far out of view (a respawn, a teleport) is jumped to, not panned to.
    const float far = k_view_height;
    if (m_snap || length(goal - m_centre) > far) {
        m_centre = goal;
        m_snap = false;
        return;
    }
    const float k = 1 - std::exp(-k_follow_rate * dt);
    m_centre = m_centre + (goal - m_centre) * k;
}

float follow_camera::pixels_per_unit() const { return m_viewport.y / k_view_height; }

vec2 follow_camera::to_screen(vec2 world) const {
    const float s = pixels_per_unit();
    return {(world.x - m_centre.x) * s + m_viewport.x / 2, m_viewport.y / 2 - (world.y - m_centre.y) * s};
}

vec2 follow_camera::to_world(vec2 screen) const {
    const float s = pixels_per_unit();
    return {(screen.x - m_viewport.x / 2) / s + m_centre.x, (m_viewport.y / 2 - screen.y) / s + m_centre.y};
}

}  // namespace kairon::frontend
