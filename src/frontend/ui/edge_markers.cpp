/*
 * Finds opponents and shots outside the view and draws a fading triangle for each near the
 * picture's edge. find() rebuilds m_markers on each call and returns a reference to it, so a
 * result holds until the next call; draw() calls it and sizes the triangles to the output. The
 * world is held by reference and must outlive this object.
 */
#include "frontend/ui/edge_markers.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace kairon::frontend {

edge_markers::edge_markers(const world& w)
    : m_world(w),
      m_enemy_layer(w.project().layer("Enemy")),
      m_shot_layer(w.project().layer("EnemyShot")) {}

const std::vector<edge_marker>& edge_markers::find(const follow_camera& camera) {
    m_markers.clear();
    const vec2 view = camera.viewport();
    const vec2 mid = view * 0.5f;
    for (const entity* e : m_world.entities()) {
        if (e->parent() || !e->active() || e->destroyed()) continue;
        // A negative layer number is never matched, even by an entity that has the same one.
        const bool shot = e->layer() == m_shot_layer && m_shot_layer >= 0;
        if (!shot && (e->layer() != m_enemy_layer || m_enemy_layer < 0)) continue;
        const vec2 p{e->position().x, e->position().y};
        if (camera.sees(p)) continue;
        // A shot flying away from the view is no threat.
        if (shot) {
            if (auto b = e->body()) {
                const vec2 v = b->velocity(), to = camera.centre() - p;
                // A dot product of zero or less means the shot moves sideways or away. A shot
                // without a body skips this test and is marked.
                if (v.x * to.x + v.y * to.y <= 0) continue;
            }
        }
        const vec2 s = camera.to_screen(p);
        const vec2 d = s - mid;
        const float len = length(d);
        if (len <= 0) continue;
        // Where the line from the centre leaves the inset picture.
        const float sx = d.x != 0 ? (mid.x - k_inset) / std::fabs(d.x) : 1e9f;
        const float sy = d.y != 0 ? (mid.y - k_inset) / std::fabs(d.y) : 1e9f;
        // The nearer side wins. In a 1280x720 view, d (1224, 166) gives sx 0.5 and sy 2, so the
        // marker sits at (1252, 443).
        const float k = std::min(sx, sy);
        const vec2 edge = mid + d * k;
        // Measured from the inset edge: 1200 pixels with k 0.5 at 40 pixels per unit is 15 units.
        const float beyond = (len * (1 - k)) / camera.pixels_per_unit();
        if (beyond > k_max_distance) continue;
        m_markers.push_back({edge, d * (1 / len), shot, beyond});
    }
    return m_markers;
}

void edge_markers::draw(painter& paint, const follow_camera& camera) {
    const float s = camera.viewport().y / 720.0f;  // output pixels per design pixel
    for (const edge_marker& m : find(camera)) {
        // Runs from 1 at the edge to 0.4 at k_max_distance; at 15 units it is 0.7, which gives a
        // shot an alpha of 164.
        const float fade = 1 - 0.6f * std::min(1.0f, m.distance / k_max_distance);
        const SDL_Color c = m.shot ? SDL_Color{255, 80, 60, static_cast<Uint8>(235 * fade)}
                                   : SDL_Color{255, 196, 60, static_cast<Uint8>(220 * fade)};
        const vec2 d = m.direction, n{-d.y, d.x};
        const float len = (m.shot ? 18 : 24) * s, wide = (m.shot ? 10 : 14) * s;
        const vec2 tip = m.at + d * (len / 2), back = m.at - d * (len / 2);
        // The offset wide is half the base, so an opponent's triangle is 24 long and 28 across at
        // scale 1.
        const vec2 tri[3] = {tip, back + n * wide, back - n * wide};
        paint.polygon(tri, 3, c);
    }
}

}  // namespace kairon::frontend
