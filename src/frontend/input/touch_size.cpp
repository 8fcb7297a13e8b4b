/*
 * Works out how large a button must be, in grid pixels, for a finger to hit it. least_button_in
 * finds the dpi and window size, and min_button_size turns the touch target from dp into window
 * points and then grid pixels. Separately, fit_phone_window sizes a phone-like window to the
 * desktop, and at_least grows a rectangle to a given size.
 */
#include "frontend/input/touch_size.h"

#include <algorithm>

#include "frontend/render/letterbox.h"

namespace kairon::frontend {

float display_dpi(SDL_Window* window) {
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal;
}

float points_per_dp(float dpi) {
    // Written so that a NaN fails too; display_dpi's 0 for an unknown display also ends up here
    // and gives a scale of 1.
    if (!(dpi >= 50 && dpi <= 2000)) dpi = k_baseline_dpi;
    return dpi / k_baseline_dpi;
}

float min_button_size(float dpi, float window_w, float window_h) {
    const letterbox box = letterbox::fit(window_w, window_h);
    const float grid_scale = box.w / k_logical_width;  // window points per grid pixel
    if (!(grid_scale > 0)) return k_touch_target_dp;
    return k_touch_target_dp * points_per_dp(dpi) / grid_scale;
}

phone_window fit_phone_window(int desktop_w, int desktop_h) {
    phone_window out;
    if (desktop_w <= 0 || desktop_h <= 0) return out;
    const float f = std::min({1.0f, static_cast<float>(desktop_w) / k_phone_width,
                              static_cast<float>(desktop_h) / k_phone_height});
    out.width = std::max(1, static_cast<int>(k_phone_width * f));
    out.height = std::max(1, static_cast<int>(k_phone_height * f));
    // The dpi shrinks with the window: at half the width it is half as high.
    out.dpi = k_phone_dpi * static_cast<float>(out.width) / k_phone_width;
    return out;
}

phone_window fit_phone_window() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return fit_phone_window(0, 0);
    return fit_phone_window(usable.w, usable.h);
}

SDL_FRect at_least(const SDL_FRect& r, float least) {
    SDL_FRect out = r;
    if (out.w < least) {
        // Grows evenly about the centre: 30 wide with a least of 50 moves x left by 10.
        out.x -= (least - out.w) / 2;
        out.w = least;
    }
    if (out.h < least) {
        out.y -= (least - out.h) / 2;
        out.h = least;
    }
    return out;
}

float least_button_in(SDL_Window* window, float dpi, int opened_height) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (dpi < 0) dpi = display_dpi(window);
    // A window opened 800 high and now 600 counts as having 0.75 of the dpi.
    if (opened_height > 0) dpi *= static_cast<float>(h) / static_cast<float>(opened_height);
    return min_button_size(dpi, static_cast<float>(w), static_cast<float>(h));
}

}  // namespace kairon::frontend
