// Where the window's own HUD elements stand: a layout grid in dp over the whole output, so
// each element has its own place whatever the screen's shape and density. Sizes are in dp and
// become design-grid pixels by the density (`grid_per_dp`: 1 on a 1280x720 window at 160 dpi,
// 1.75 on a 2400x1080 phone at 420); text a player must read is never under 12 sp. The
// scene's own HUD (its bars, names and counts, placed by scene data) and the ad banner are
// given: the window's elements stand clear of them, below the top band they make.
#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/input/touch_size.h"

namespace kairon::frontend {

// 12 sp, the least size of text a player must read (sp: dp at the system's default font
// scale).
constexpr float k_least_text_sp = 12;
// The least text size in grid pixels for a least button size: the button's 48 dp gives the dp.
constexpr float least_text_for(float least_button) {
    return k_least_text_sp * least_button / k_touch_target_dp;
}

struct hud_layout {
    float grid_per_dp = 1;
    float least_text = k_least_text_sp;  // in grid pixels
    SDL_FRect hints;                     // the first-play hints panel (two hints a row)
    float hint_row = 28;                 // each row's height, grid pixels
    float hint_text = 18;
    SDL_FRect prompt;  // a prompt in context, centred in this box
    float prompt_text = 26;
    SDL_FRect card;  // the scene's title card band (the whole output's width)
    float card_text = 48;

    // A size in dp, in grid pixels.
    float dp(float v) const { return v * grid_per_dp; }
    // A text's design size, raised to the readable least.
    float text(float size) const { return size < least_text ? least_text : size; }
};

// The layout for an output (design-grid pixels, output_in_design), a density, the top band's
// fixed parts (banner, pause button, the scene's HUD elements) and the hint rows to hold.
hud_layout layout_hud(const SDL_FRect& output, float grid_per_dp,
                      const std::vector<SDL_FRect>& top_band, int hint_rows);

// Whether two rectangles share any area.
bool overlap(const SDL_FRect& a, const SDL_FRect& b);

}  // namespace kairon::frontend
