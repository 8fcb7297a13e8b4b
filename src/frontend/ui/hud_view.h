// Draws the UI entities over the picture, each in its screen-space rectangle, in creation
// order: sliders as a dark track; an image under a slider (or on the slider's own entity) as
// that slider's fill, cut to its normalised value and tinted as the image holds it (so a health
// bar shows exactly its slider, fill image and gradient); other images as tinted panels;
// buttons, lit while a finger holds them; text in the system font (on a band or outlined where
// it lies straight over the world); the on-screen joystick where the finger holds it, else a
// small faint ring in the corner. The ad banner goes over all of it, as a banner view does.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ui.h"
#include "frontend/input/input_mapper.h"
#include "frontend/input/touch_size.h"
#include "frontend/render/house_banner.h"
#include "frontend/render/painter.h"
#include "frontend/ui/strings.h"

namespace kairon {
class world;
class entity;
}  // namespace kairon

namespace kairon::frontend {

class text_renderer;
class desktop_ads;

// The band at the top kept for the banner, in grid pixels: the most a banner takes.
constexpr float k_banner_width = 640;
constexpr float k_banner_height = 100;
constexpr colour k_banner_background{0.96f, 0.93f, 0.84f, 1};
// The banner itself: the standard phone banner, 320x50 dp, top centre. `least` is the least
// button size in grid pixels (touch_size.h: 48 dp), which gives the grid pixels of a dp.
constexpr float k_banner_width_dp = 320;
constexpr float k_banner_height_dp = 50;
SDL_FRect banner_rect(float least = k_touch_target_dp);
// Where the banner's words may start, dp from its left edge: clear of the art's figure.
constexpr float k_banner_words_left_dp = 62;
// The house banner's Play button in the banner `box` (grid pixels), at its right end.
SDL_FRect banner_button(const SDL_FRect& box);

// What the house banner says where no ad network serves: the campaign the player is not in.
struct house_banner_words {
    const char* art;       // the art's tag
    const char* headline;  // the first line
    const char* line;      // the second
};
house_banner_words house_banner_for(std::string_view unit);

// A UI element's rectangle in logical pixels (origin top-left).
SDL_FRect logical_rect(const ui_desc& ui);

// The scene's active buttons, each as drawn (at least `least` on a side, about its centre)
// and as the scene has it, in creation order.
std::vector<input_mapper::grown_button> scene_buttons(const world& w, float least);

// The scene's own HUD the window's elements stand clear of: every active UI element but the
// buttons, the stick and the large labels that come and go in the middle ("Cleared").
std::vector<SDL_FRect> scene_hud(const world& w);

// The scene's on-screen joystick: the first active UI entity that has one, or null.
const entity* scene_joystick(const world& w);

// The whole output (or window) in design-grid pixels: wider or taller than 1280x720 where its
// shape differs (a phone's 20:9 shows the world beside the grid).
SDL_FRect output_in_design(float output_w, float output_h);
SDL_FRect output_in_design(const painter& paint);
// A window position (points) in design-grid pixels, beside the grid too (not clamped to it).
vec2 window_to_design(float window_w, float window_h, float x, float y);

// The on-screen pause button: in the top-right corner of the whole output where the screen is
// wider than the grid by enough (a phone), else at the grid's right edge under the bars and
// the banner; `least` is the least button size (touch_size.h) in grid pixels.
SDL_FRect pause_button_rect(const SDL_FRect& output, float least);
constexpr float k_pause_button_size = 64;

// The joystick at rest: a small ring in the lower-left corner of the whole output (design
// pixels), below where a fighter stands; the scene's rectangle gives only its working radius.
constexpr float k_joystick_rest_radius = 40;
constexpr float k_joystick_rest_margin = 12;
vec2 joystick_rest_centre(const SDL_FRect& output);

// A button's text without the key it names at its end ("Story campaign  [1]" → "Story
// campaign"), for a phone, which has no keys to press.
std::string without_key_hint(const std::string& text);

// How long the burst round a large word that comes up lasts, and its rays.
constexpr double k_flourish_seconds = 0.6;
constexpr int k_flourish_rays = 16;

class hud_view {
public:
    void set_touch_first(bool on) { m_touch_first = on; }
    // Off while a menu stands over the scene's buttons: they are not drawn (nor pressable).
    void set_buttons_shown(bool on) { m_buttons_shown = on; }
    // How the bars and labels read (the player's settings): each bar's number on it; black,
    // white and yellow with solid bands; `least_text`, the least size of any text drawn (12 sp
    // in grid pixels, ui/density.h).
    struct look {
        bool health_number = false;
        bool high_contrast = false;
        float least_text = 0;
    };
    void set_look(const look& l) { m_look = l; }
    // The words of its labels; they outlive its use (English until given).
    void set_words(const phrasebook* words) { m_words = words; }
    // Where the house banner's art is read from (none: drawn without it).
    void set_assets(const asset_source* source, std::ostream* err) {
        m_house.set_source(source, err);
    }

    // Buttons are drawn at least `least` grid pixels on each side (about their centre).
    void draw(painter& paint, text_renderer& text, const world& w, const input_mapper& input,
              const desktop_ads* ads, float least = 0);
    // The pause button, lit while `held`.
    void draw_pause_button(painter& paint, const SDL_FRect& box, bool held);

private:
    void draw_element(painter& paint, text_renderer& text, const world& in, const entity& e,
                      const input_mapper& input, float least);
    void draw_joystick(painter& paint, const entity& e, const input_mapper& input);
    void draw_banner(painter& paint, text_renderer& text, const desktop_ads& ads, float least);
    // A phone's touch zones as ghost controls with labels, each fading once used.
    void draw_ghosts(painter& paint, text_renderer& text, const input_mapper& input, double now,
                     const entity& joystick);
    void draw_flourish(painter& paint, text_renderer& text, const world& in, const entity& e,
                       const std::string& label, vec2 at);

    std::vector<vec2> m_circle, m_inner;
    bool m_touch_first = false;
    bool m_buttons_shown = true;
    look m_look;
    const phrasebook* m_words = nullptr;
    double m_used_at[3] = {-1, -1, -1};  // game time each ghost's control was first used
    house_banner m_house;
    struct seen_label {
        std::string text;
        double since = 0;  // game time the text came up
    };
    std::unordered_map<const entity*, seen_label> m_labels;  // large labels over the world
};

}  // namespace kairon::frontend
