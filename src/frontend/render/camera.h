// The follow camera: frames the entity named "Kairon" for play. It looks ahead the way the
// fighter faces and a little above it; in a scene that names a "frame_tag" (the duels: the
// boss is tagged "enemy") it keeps the nearest such entity in view too, panning to the pair
// and zooming out, up to k_max_view_height, while both fit. It moves on a critically damped
// spring, stepped exactly for any dt, so it never overshoots and takes the same path at any
// frame rate; it snaps when a scene starts and when the target jumps further than a view. It
// never shows beyond the scene's "bounds". With no Kairon it holds still (the default view).
// Units become output pixels: 60 a unit at the closest view in a 1280x720 output.
#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/scene_desc.h"

namespace kairon {
class world;
class entity;
}  // namespace kairon

namespace kairon::frontend {

class follow_camera {
public:
    static constexpr float k_view_height = 12;      // units: the closest view
    static constexpr float k_max_view_height = 16;  // units: as far as the camera zooms out
    static constexpr float k_look_ahead = 2;        // units ahead of the way the fighter faces
    static constexpr float k_look_up = 2.5f;        // units above the fighter
    static constexpr float k_margin = 2.5f;         // units kept clear around each of a pair
    static constexpr float k_reach_below = 6;       // units under the view an opponent is sought
    static constexpr float k_spring = 5;            // per second: the spring's natural rate
    static constexpr vec2 k_default_centre{0, 4};   // units: the ground line low in the picture

    // Where the camera aims: a centre and a view height (units).
    struct frame {
        vec2 centre;
        float height = k_view_height;
    };

    // The entity the camera follows in this world, or null.
    static const entity* target(const world& w);
    // The entity framed with it (the nearest top-level entity with the scene's frame_tag), or null.
    static const entity* partner(const world& w, const entity& target);

    // Moves toward the goal by one frame of dt seconds (snapping after snap_next()).
    void update(const world& w, float dt);
    void snap_next() { m_snap = true; }
    // The framing the camera aims for now, clamped to the bounds; nullopt without a target.
    std::optional<frame> goal(const world& w) const;

    vec2 centre() const { return m_centre; }
    void set_centre(vec2 c) { m_centre = c; }
    float view_height() const { return m_height; }
    // The output the view fills, in pixels (1280x720 unless set).
    void set_viewport(float width, float height) {
        if (width > 0 && height > 0) m_viewport = {width, height};
    }
    vec2 viewport() const { return m_viewport; }
    float pixels_per_unit() const;
    // World units to output pixels (origin top-left, y down), and back.
    vec2 to_screen(vec2 world) const;
    vec2 to_world(vec2 screen) const;
    // Whether a world point is inside the view, `inset` output pixels in from its edges.
    bool sees(vec2 world, float inset = 0) const;

    // A centre clamped so a view of `height` units (and the viewport's shape) stays inside `b`;
    // where the view is larger than `b` it is centred on it.
    vec2 clamp_to(const scene_bounds& b, vec2 centre, float height) const;

private:
    const scene_bounds* bounds(const world& w) const;

    vec2 m_centre = k_default_centre;
    vec2 m_velocity;  // units per second
    float m_height = k_view_height;
    float m_height_velocity = 0;  // units per second
    bool m_snap = true;
    vec2 m_viewport{1280, 720};
};

// One step of a critically damped spring toward `goal`, exact for a goal held over dt (so two
// half steps land where one whole step does). `rate` per second.
void spring_step(float& value, float& velocity, float goal, float rate, float dt);

}  // namespace kairon::frontend
