// The debug overlay (F1): every collider's outline (solid green, triggers cyan), each entity's
// name and current animation state beside it, UI rectangles, and a line with the frame's
// times, the frame rate, the entity count, the scene and the game time.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/platform/update_timer.h"
#include "frontend/render/camera.h"
#include "frontend/render/painter.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class text_renderer;

class debug_overlay {
public:
    void toggle() { m_on = !m_on; }
    bool on() const { return m_on; }
    void draw(painter& paint, text_renderer& text, const world& w, const follow_camera& camera,
              const frame_times& times);

private:
    bool m_on = false;
    std::vector<vec2> m_points;
    std::string m_status;
    double m_status_at =
        -1;  // game time the status line was made, so it changes four times a second
};

}  // namespace kairon::frontend
