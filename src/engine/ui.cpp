/*
 * Works out the values behind UI elements: blended colours, slider positions, joystick axes and
 * screen rectangles. ui_rect() gives the area in which the world tests button presses.
 */
#include "engine/ui.h"

#include <algorithm>

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon {

// Times outside the keys take the nearest end's colour, and no keys give a default colour. Halfway
// between keys at 0.2 and 0.6, t is 0.4 and u is 0.5.
colour gradient::evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const key& a = keys[i - 1];
        const key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            const float u = span > 0 ? (t - a.time) / span : 1.0f;
            return {
                a.value.r + (b.value.r - a.value.r) * u, a.value.g + (b.value.g - a.value.g) * u,
                a.value.b + (b.value.b - a.value.b) * u, a.value.a + (b.value.a - a.value.a) * u};
        }
    }
    // A NaN time fails the comparisons above and ends up here.
    return keys.back().value;
}

// Setting the same value again pulls it into the new range.
void slider::set_minimum(float v) {
    m_min = v;
    set_value(m_value);
}

void slider::set_maximum(float v) {
    m_max = v;
    set_value(m_value);
}

void slider::set_value(float v) {
    // std::clamp needs its low bound first, and the limits can be reversed for a while: setting
    // the minimum to 5 while the maximum is still 1.
    m_value = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
}

float slider::normalised() const {
    const float span = m_max - m_min;
    return span == 0 ? 0.0f : (m_value - m_min) / span;
}

float joystick::horizontal() const {
    return m_owner->world().input().joystick_x();
}
float joystick::vertical() const {
    return m_owner->world().input().joystick_y();
}

// One scale, from the height, serves both axes, so shapes keep their proportions. At 1920x1080 it
// is 1.5: a 100x40 element anchored top left with offset (100, -50) has its centre at (150, 1005),
// and its rectangle starts at (75, 975) and measures 150x60.
rect ui_rect(const ui_desc& ui, float sw, float sh) {
    const float s = sh / k_reference_height;
    float ax = 0.5f, ay = 0.5f;
    switch (ui.anchor) {
        case ui_anchor::top_left:
            ax = 0;
            ay = 1;
            break;
        case ui_anchor::top:
            ax = 0.5f;
            ay = 1;
            break;
        case ui_anchor::top_right:
            ax = 1;
            ay = 1;
            break;
        case ui_anchor::left:
            ax = 0;
            ay = 0.5f;
            break;
        case ui_anchor::centre:
            break;
        case ui_anchor::right:
            ax = 1;
            ay = 0.5f;
            break;
        case ui_anchor::bottom_left:
            ax = 0;
            ay = 0;
            break;
        case ui_anchor::bottom:
            ax = 0.5f;
            ay = 0;
            break;
        case ui_anchor::bottom_right:
            ax = 1;
            ay = 0;
            break;
    }
    const float cx = ax * sw + ui.offset.x * s;
    const float cy = ay * sh + ui.offset.y * s;
    const float w = ui.size.x * s, h = ui.size.y * s;
    return {cx - w / 2, cy - h / 2, w, h};
}

}  // namespace kairon
