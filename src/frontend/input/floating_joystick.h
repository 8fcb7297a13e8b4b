// The on-screen joystick of a touch screen: it centres where a touch lands in the left half of
// the screen and follows that one finger until it lifts; other fingers leave it alone. The left
// half is everything the fighters do not take as their right half (x greater than the width
// halved and rounded down), so a touch on the centre line belongs to exactly one side. Its
// value is the finger's offset from the centre over the radius, kept within the unit circle.
// Positions are the engine's screen pixels (origin bottom-left, y up), so up is positive.
#pragma once

#include "engine/math.h"

namespace kairon::frontend {

// The stick's side of a screen `screen_width` pixels wide: x at most the width halved, rounded
// down (the fighters take what is greater as the right half).
inline bool on_stick_side(float x, int screen_width) {
    return x <= static_cast<float>(screen_width / 2);  // NOLINT(bugprone-integer-division)
}

class floating_joystick {
public:
    explicit floating_joystick(float radius = 90) : m_radius(radius) {}

    void set_radius(float pixels) { m_radius = pixels > 1 ? pixels : 1; }
    float radius() const { return m_radius; }

    // A touch began: takes it when no finger holds the stick and it lands on the stick's half:
    // the left one, or with `mirrored` (a left-handed player, the game seeing the screen
    // mirrored) the right one, the side the game does not take as its action half.
    bool touch_began(int id, vec2 position, int screen_width, bool mirrored = false);
    // The holding finger moved; other fingers are ignored. True when the value changed.
    bool touch_moved(int id, vec2 position);
    // The holding finger lifted: the stick lets go and reads zero. True when it was held.
    bool touch_ended(int id);
    void reset() { m_held = false; }

    bool held() const { return m_held; }
    int finger() const { return m_finger; }
    vec2 centre() const { return m_centre; }
    vec2 knob() const;   // where the knob is drawn, within the radius
    vec2 value() const;  // -1..1 on each axis, zero when let go

private:
    float m_radius;
    bool m_held = false;
    int m_finger = -1;
    vec2 m_centre;
    vec2 m_finger_at;
};

}  // namespace kairon::frontend
