// UI values the game drives and the front-end draws: a slider, a tinted image, a colour
// gradient, the on-screen joystick, buttons and text. UI entities are placed in screen space
// by an anchor and a rectangle in reference pixels of a 1280x720 screen, scaled to the real
// screen by its height.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace kairon {

class entity;

// Maps 0..1 to a colour by blending linearly between keys sorted by time.
struct gradient {
    struct key {
        float time = 0;
        colour value;
    };
    std::vector<key> keys;

    colour evaluate(float t) const;
};

class slider {
public:
    float minimum() const { return m_min; }
    float maximum() const { return m_max; }
    float value() const { return m_value; }
    void set_minimum(float v);
    void set_maximum(float v);
    // The value is kept within [minimum, maximum].
    void set_value(float v);
    // (value - minimum) / (maximum - minimum); 0 when the range is empty.
    float normalised() const;

private:
    float m_min = 0;
    float m_max = 1;
    float m_value = 1;
};

class image {
public:
    colour tint() const { return m_colour; }
    void set_colour(colour c) { m_colour = c; }

private:
    colour m_colour;
};

// The on-screen joystick; its values come from the input snapshot of the frame.
class joystick {
public:
    explicit joystick(entity& owner) : m_owner(&owner) {}
    float horizontal() const;  // -1..1
    float vertical() const;    // -1..1

private:
    entity* m_owner;
};

enum class ui_anchor {
    top_left,
    top,
    top_right,
    left,
    centre,
    right,
    bottom_left,
    bottom,
    bottom_right
};

struct rect {
    float x = 0;  // left edge
    float y = 0;  // bottom edge
    float w = 0;
    float h = 0;
    bool contains(vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Screen-space placement: an anchor on the screen and an offset and size in reference pixels
// (origin bottom-left, y up, like touches).
struct ui_desc {
    ui_anchor anchor = ui_anchor::centre;
    vec2 offset;         // reference pixels from the anchor to the rectangle's centre
    vec2 size{100, 40};  // reference pixels
    bool has_slider = false;
    float slider_min = 0, slider_max = 1, slider_value = 1;
    bool has_image = false;
    colour image_colour;
    bool has_joystick = false;
    bool has_button = false;
    std::string button_method;  // called on the button's target behaviour
    int button_target = -1;     // entity, as an index into the instance's entities
    std::string button_behaviour;
    bool has_text = false;
    std::string text;
    std::string text_name_of;  // the window shows this entity's display name instead, if it has one
    float text_size = 24;      // reference pixels
    colour text_colour;
};

constexpr float k_reference_height = 720.0f;

// The rectangle in screen pixels of a UI element on a screen of the given size.
rect ui_rect(const ui_desc& ui, float screen_w, float screen_h);

}  // namespace kairon
