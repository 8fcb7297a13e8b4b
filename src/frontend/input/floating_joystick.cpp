/*
 * Tracks one finger from touch to lift, storing where it landed and where it is; value and knob
 * are worked out from those on demand.
 */
#include "frontend/input/floating_joystick.h"

namespace kairon::frontend {

bool floating_joystick::touch_began(int id, vec2 position, int screen_width, bool mirrored) {
    // Mirrored on a screen 800 wide, a touch at 700 is tested as 100. Only the side test uses
    // this; the centre keeps the real position.
    const float game_x = mirrored ? static_cast<float>(screen_width) - position.x : position.x;
    if (m_held || !on_stick_side(game_x, screen_width)) return false;
    m_held = true;
    m_finger = id;
    m_centre = position;
    m_finger_at = position;
    return true;
}

bool floating_joystick::touch_moved(int id, vec2 position) {
    if (!m_held || id != m_finger) return false;
    const vec2 before = value();
    m_finger_at = position;
    // Sliding straight outward beyond the radius can leave the value unchanged.
    return !(value() == before);
}

bool floating_joystick::touch_ended(int id) {
    if (!m_held || id != m_finger) return false;
    m_held = false;
    m_finger = -1;
    return true;
}

vec2 floating_joystick::value() const {
    if (!m_held) return {};
    vec2 v = (m_finger_at - m_centre) * (1.0f / m_radius);
    const float len = length(v);
    // With radius 90, an offset of 180 gives length 2 and is scaled back to 1, direction kept.
    if (len > 1) v = v * (1.0f / len);
    return v;
}

vec2 floating_joystick::knob() const {
    return m_centre + value() * m_radius;
}

}  // namespace kairon::frontend
