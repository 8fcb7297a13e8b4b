// The follow camera: keeps the entity named "Kairon" in view, easing after it, and snaps to
// it when a scene starts. With no such entity it holds still. The view is 12 units tall, its
// width following the output's shape; units become output pixels (60 a unit in a 1280x720
// output, 90 in 1920x1080).
#pragma once

#include "engine/math.h"

namespace kairon {
class world;
class entity;
}

namespace kairon::frontend {

class follow_camera {
public:
    static constexpr float k_view_height = 12;  // units
    static constexpr float k_follow_rate = 8;   // per second: how fast it closes the gap
    static constexpr vec2 k_default_centre{0, 4};  // units: the ground line low in the picture

    // The entity the camera follows in this world, or null.
    static const entity* target(const world& w);

    // Moves after the target by one frame of dt seconds (snapping after snap_next()).
    void update(const world& w, float dt);
    void snap_next() { m_snap = true; }

    vec2 centre() const { return m_centre; }
    void set_centre(vec2 c) { m_centre = c; }
    // The output the view fills, in pixels (1280x720 unless set).
    void set_viewport(float width, float height) {
        if (width > 0 && height > 0) m_viewport = {width, height};
    }
    vec2 viewport() const { return m_viewport; }
    float pixels_per_unit() const;
    // World units to output pixels (origin top-left, y down), and back.
    vec2 to_screen(vec2 world) const;
    vec2 to_world(vec2 screen) const;

private:
    vec2 m_centre = k_default_centre;
    bool m_snap = true;
    vec2 m_viewport{1280, 720};
};

}  // namespace kairon::frontend
