// The design grid: the HUD, menus and touches are laid out on a fixed 1280x720 grid of logical
// pixels, scaled uniformly and centred in the window (the world itself fills the whole window).
// Logical pixels are also the engine's screen pixels: the game sees a 1280x720 screen whatever
// the window, so UI layout, touches and buttons agree.
#pragma once

#include "engine/math.h"

namespace kairon::frontend {

constexpr int k_logical_width = 1280;
constexpr int k_logical_height = 720;

// Where the design grid lands in a window (in the window's own units: points for input,
// pixels for drawing).
struct letterbox {
    float x = 0, y = 0;  // top-left corner of the picture
    float w = k_logical_width, h = k_logical_height;

    static letterbox fit(float window_w, float window_h);

    // A window position (origin top-left) as logical pixels (origin top-left), clamped to the
    // picture, so a touch on a bar lands on the picture's nearest edge.
    vec2 to_logical(float window_x, float window_y) const;
};

// Logical pixels (origin top-left, y down) to the engine's screen pixels (origin bottom-left,
// y up), and back.
inline vec2 to_engine(vec2 logical) {
    return {logical.x, k_logical_height - logical.y};
}
inline vec2 from_engine(vec2 engine) {
    return {engine.x, k_logical_height - engine.y};
}

}  // namespace kairon::frontend
