/*
 * Works out where the view should be and eases it there. Each update asks goal() for a centre and
 * height, made from the followed entity, a partner if the scene has one, or else enemies just
 * below the view, and then held inside the scene's bounds. The centre and height either jump to
 * that goal or take one spring step toward it. The conversions between world and screen read the
 * same centre and height, so they agree with the last update.
 */
#include "frontend/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace kairon::frontend {

void spring_step(float& value, float& velocity, float goal, float rate, float dt) {
    // x(t) = g + (y0 + (v0 + w y0) t) e^(-w t), with y0 = x0 - g.
    const float y0 = value - goal;
    // Taken from the old velocity before either output is written. From rest at 0 toward 1, with
    // rate 5 and dt 0.2, a is -5 and the step ends at about 0.26 with a velocity of about 1.84.
    const float a = velocity + rate * y0;
    const float e = std::exp(-rate * dt);
    value = goal + (y0 + a * dt) * e;
    velocity = (velocity - rate * a * dt) * e;
}

const entity* follow_camera::target(const world& w) {
    if (auto k = w.find("Kairon"); k && k->active()) return k.get();
    // A Kairon placed under another entity is still the one to follow.
    for (const entity* e : w.entities())
        if (e->name() == "Kairon" && e->active() && !e->destroyed()) return e;
    return nullptr;
}

// Null when the scene is unknown or names no tag, which sends goal() to its single-fighter
// framing.
const entity* follow_camera::partner(const world& w, const entity& t) {
    auto it = w.assets().scenes.find(w.scene_name());
    if (it == w.assets().scenes.end() || it->second->frame_tag.empty()) return nullptr;
    const std::string& tag = it->second->frame_tag;
    const vec3 p = t.position();
    const entity* best = nullptr;
    float best_d = 0;
    for (const entity* e : w.entities()) {
        if (e->parent() || e == &t || !e->active() || e->destroyed() || e->tag() != tag) continue;
        const vec3 q = e->position();
        // Distance is the sum of both axes, not a straight line: an entity 5 to the side (5) is
        // chosen over one 3 across and 3 up (6). On a tie the earlier one in the list stays.
        const float d = std::fabs(q.x - p.x) + std::fabs(q.y - p.y);
        if (!best || d < best_d) {
            best = e;
            best_d = d;
        }
    }
    return best;
}

const scene_bounds* follow_camera::bounds(const world& w) const {
    auto it = w.assets().scenes.find(w.scene_name());
    if (it == w.assets().scenes.end() || !it->second->bounds) return nullptr;
    return &*it->second->bounds;
}

vec2 follow_camera::clamp_to(const scene_bounds& b, vec2 c, float height) const {
    const float half_h = height / 2, half_w = height * m_viewport.x / m_viewport.y / 2;
    auto clamp_axis = [](float v, float lo, float hi, float half) {
        // Also keeps std::clamp valid, as its low limit must not pass its high one. A 12-unit view
        // at 16:9 is 21.33 wide, so bounds from 0 to 20 put the centre at 10, while bounds from 0
        // to 40 keep it between 10.67 and 29.33.
        if (hi - lo <= 2 * half) return (lo + hi) / 2;
        return std::clamp(v, lo + half, hi - half);
    };
    return {clamp_axis(c.x, b.left, b.right, half_w), clamp_axis(c.y, b.bottom, b.top, half_h)};
}

std::optional<follow_camera::frame> follow_camera::goal(const world& w) const {
    const entity* t = target(w);
    if (!t) return std::nullopt;
    const vec3 p = t->position();
    // Turned to y = -180 the fighter faces left.
    const bool left = std::fabs(std::fmod(std::fabs(t->rotation().y), 360.0f) - 180) < 90;
    frame f;
    f.centre = {p.x + (left ? -k_look_ahead : k_look_ahead), p.y + k_look_up};
    const float aspect = m_viewport.x / m_viewport.y;
    if (const entity* o = partner(w, *t)) {
        const vec3 q = o->position();
        // Both fighters with a margin each, and the ground under them as the single view has it.
        const float lo_x = std::min(p.x, q.x) - k_margin, hi_x = std::max(p.x, q.x) + k_margin;
        // The lower fighter stands 3.5 units above the bottom edge (6 - 2.5), as in the single
        // view, so the ground line does not jump when a partner comes or goes.
        const float lo_y = std::min(p.y, q.y) + k_look_up - k_view_height / 2,
                    hi_y = std::max(p.y, q.y) + k_margin;
        // The width is turned into the height that would show it. At 16:9, fighters 20 apart need
        // 25 / 1.78 = 14.1 units and share the view; 25 apart they need 16.9, over the limit of
        // 16.
        const float need = std::max({k_view_height, (hi_x - lo_x) / aspect, hi_y - lo_y});
        if (need <= k_max_view_height) {
            f.height = need;
            f.centre = {(lo_x + hi_x) / 2, lo_y + need / 2};
        } else {
            // Too far apart to share the view: the fighter, looking toward the other.
            f.height = k_max_view_height;
            const float toward = q.x > p.x ? 1.0f : -1.0f;
            // Leaves the fighter k_margin inside the edge away from the other, with the ground
            // line still 3.5 units above the bottom.
            f.centre = {p.x + toward * (k_max_view_height * aspect / 2 - k_margin),
                        p.y + k_look_up - k_view_height / 2 + k_max_view_height / 2};
        }
    } else if (const int enemies = w.project().layer("Enemy"); enemies >= 0) {
        // Sought across the view as the bounds will leave it.
        if (const scene_bounds* b = bounds(w)) f.centre = clamp_to(*b, f.centre, f.height);
        const float half_w = f.height * aspect / 2, bottom = f.centre.y - f.height / 2;
        float lowest = bottom;
        for (const entity* e : w.entities()) {
            if (e->layer() != enemies || !e->active() || e->destroyed()) continue;
            const vec3 q = e->position();
            // Skips enemies outside the view's width, those already a margin above its bottom
            // edge, and those more than k_reach_below under it.
            if (std::fabs(q.x - f.centre.x) > half_w || q.y - k_margin >= bottom ||
                q.y < bottom - k_reach_below)
                continue;
            lowest = std::min(lowest, q.y - k_margin);
        }
        // How far the view may drop before the fighter loses its margin at the top. Without
        // bounds, a fighter at y = 0 has a view from -3.5 to 8.5 and 6 units of room; an enemy at
        // -6 asks for 5, so the view drops by 5.
        const float room = f.centre.y + f.height / 2 - (p.y + k_margin);
        f.centre.y -= std::clamp(bottom - lowest, 0.0f, std::max(room, 0.0f));
    }
    // Needed again after the clamp above, since the drop toward an enemy can pass the lower bound.
    if (const scene_bounds* b = bounds(w)) f.centre = clamp_to(*b, f.centre, f.height);
    return f;
}

void follow_camera::update(const world& w, float dt) {
    const auto g = goal(w);
    if (!g) {
        // m_snap is left set, so the first target to appear is jumped to. Without a pending snap,
        // losing the target leaves the view where it was.
        if (m_snap) {  // a scene without Kairon: the default view
            m_centre = k_default_centre;
            m_height = k_view_height;
            m_velocity = {};
            m_height_velocity = 0;
        }
        return;
    }
    // A goal far out of view (a respawn, a teleport) is jumped to, not panned to.
    if (m_snap || length(g->centre - m_centre) > m_height) {
        m_centre = g->centre;
        m_height = g->height;
        m_velocity = {};
        m_height_velocity = 0;
        m_snap = false;
        return;
    }
    spring_step(m_centre.x, m_velocity.x, g->centre.x, k_spring, dt);
    spring_step(m_centre.y, m_velocity.y, g->centre.y, k_spring, dt);
    spring_step(m_height, m_height_velocity, g->height, k_spring, dt);
    // The goal was clamped for its own height, but centre and height are still on their way to it,
    // so this in-between view needs its own clamp.
    if (const scene_bounds* b = bounds(w)) m_centre = clamp_to(*b, m_centre, m_height);
}

float follow_camera::pixels_per_unit() const {
    return m_viewport.y / m_height;
}

// Screen y runs down, hence the flipped sign: with the centre at (0, 4) and 60 pixels a unit, the
// world origin lands at (640, 600) in a 1280x720 output. to_world() is the inverse and must change
// with it.
vec2 follow_camera::to_screen(vec2 world) const {
    const float s = pixels_per_unit();
    return {(world.x - m_centre.x) * s + m_viewport.x / 2,
            m_viewport.y / 2 - (world.y - m_centre.y) * s};
}

vec2 follow_camera::to_world(vec2 screen) const {
    const float s = pixels_per_unit();
    return {(screen.x - m_viewport.x / 2) / s + m_centre.x,
            (m_viewport.y / 2 - screen.y) / s + m_centre.y};
}

bool follow_camera::sees(vec2 world, float inset) const {
    const vec2 s = to_screen(world);
    return s.x >= inset && s.x <= m_viewport.x - inset && s.y >= inset &&
           s.y <= m_viewport.y - inset;
}

}  // namespace kairon::frontend
