// Draws the UI entities over the picture, each in its screen-space rectangle, in creation
// order: sliders as a dark track; an image under a slider (or on the slider's own entity) as
// that slider's fill, cut to its normalised value and tinted as the image holds it (so a health
// bar shows exactly its slider, fill image and gradient); other images as tinted panels;
// buttons, lit while a finger holds them; text in the system font; the on-screen joystick,
// where the finger holds it. The ad banner goes over all of it, as a banner view does.
#pragma once

#include <SDL.h>

#include "engine/math.h"
#include "engine/ui.h"
#include "frontend/painter.h"

namespace kairon {
class world;
class entity;
}  // namespace kairon

namespace kairon::frontend {

class text_renderer;
class input_mapper;
class desktop_ads;

// The banner: the standard 320x50 banner at two logical pixels a point, top centre.
constexpr float k_banner_width = 640;
constexpr float k_banner_height = 100;
constexpr colour k_banner_background{0.96f, 0.93f, 0.84f, 1};
SDL_FRect banner_rect();

// A UI element's rectangle in logical pixels (origin top-left).
SDL_FRect logical_rect(const ui_desc& ui);

// The scene's on-screen joystick: the first active UI entity that has one, or null.
const entity* scene_joystick(const world& w);

class hud_view {
public:
    void draw(painter& paint, text_renderer& text, const world& w, const input_mapper& input,
              const desktop_ads* ads);

private:
    void draw_element(painter& paint, text_renderer& text, const entity& e,
                      const input_mapper& input);
    void draw_joystick(painter& paint, const entity& e, const input_mapper& input);
    void draw_banner(painter& paint, text_renderer& text, const desktop_ads& ads);

    std::vector<vec2> m_circle, m_inner;
};

}  // namespace kairon::frontend
