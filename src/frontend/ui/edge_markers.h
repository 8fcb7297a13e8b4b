// Markers at the edge of the picture for what matters off screen: an opponent (an entity on
// the "Enemy" layer) or an incoming shot (the "EnemyShot" layer) outside the view gets an
// arrow on the nearest edge, pointing at it, fading with distance. Drawn in output pixels.
#pragma once

#include <vector>

#include "engine/math.h"
#include "frontend/render/camera.h"
#include "frontend/render/painter.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

struct edge_marker {
    vec2 at;         // output pixels, on the inset edge
    vec2 direction;  // unit, from the view's centre toward the entity
    bool shot;       // an incoming shot (red), else an opponent (amber)
    float distance;  // units beyond the view's edge
};

class edge_markers {
public:
    static constexpr float k_inset = 28;         // output pixels from the edge
    static constexpr float k_max_distance = 30;  // units off screen past which nothing is marked

    explicit edge_markers(const world& w);
    // The markers for the current view.
    const std::vector<edge_marker>& find(const follow_camera& camera);
    void draw(painter& paint, const follow_camera& camera);

private:
    const world& m_world;
    int m_enemy_layer, m_shot_layer;
    std::vector<edge_marker> m_markers;
};

}  // namespace kairon::frontend
