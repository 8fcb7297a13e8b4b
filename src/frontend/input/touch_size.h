// How large a button must be drawn for a finger: at least 48 dp on each side, Android's
// minimum touch target. A dp is the display's DPI over 160 pixels, Android's own definition
// (SDL reports a phone's density as its diagonal DPI). Where SDL reports no DPI, or one no
// screen has (under 50 or over 2000), 160 dpi: one dp a pixel.
//
// The HUD is laid out on the 1280x720 design grid, scaled to the window, so the rule in grid
// pixels is 48 dp times pixels per dp over the grid's scale in the window: 48 on a 1280x720
// window with no DPI reported, 29 on a 96 dpi monitor (the layout's own sizes are larger),
// 84 on a 2400x1080 phone of density 420 (the grid 1.5 phone pixels a grid pixel).
#pragma once

#include <SDL.h>

#include "engine/math.h"

namespace kairon::frontend {

constexpr float k_touch_target_dp = 48;
constexpr float k_baseline_dpi = 160;

// The DPI of the display the window is on, as SDL reports it (diagonal); 0 where it has none.
float display_dpi(SDL_Window* window);
// Window points per dp for a DPI (0 or unlikely: the 160 dpi baseline).
float points_per_dp(float dpi);
// The least width and height of a button in design-grid pixels, for a window of that size.
float min_button_size(float dpi, float window_w, float window_h);
// The same for a window: at `dpi`, or as SDL reports it when that is below 0; with
// `opened_height` above 0 the window stands for a whole screen that tall, and the DPI follows
// its height as it is resized.
float least_button_in(SDL_Window* window, float dpi, int opened_height);
// `r` grown about its centre to at least `least` on each side.
SDL_FRect at_least(const SDL_FRect& r, float least);

// The phone `kairon play --phone` shows: 2400x1080 in landscape at density 420 (the common
// 6.5-inch phone), scaled down whole to fit the desktop's usable area.
constexpr int k_phone_width = 2400, k_phone_height = 1080;
constexpr float k_phone_dpi = 420;
struct phone_window {
    int width = k_phone_width, height = k_phone_height;
    float dpi = k_phone_dpi;  // in the window's points: the phone's, scaled as the window is
};
// For a usable desktop area of that size (none: the phone's own size).
phone_window fit_phone_window(int desktop_w, int desktop_h);
// For the first display's usable area, as SDL reports it.
phone_window fit_phone_window();

inline bool inside(const SDL_FRect& r, vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace kairon::frontend
