/*
 * Follows one press on the pause button from down to release, for the mouse or a single finger.
 * take() claims a press only when it lands on the shown button while no other press is held, then
 * reports that pointer's motion and release as taken too. m_press names the owner in between, so a
 * release by another pointer passes through.
 */
#include "frontend/ui/pause_button.h"

#include "frontend/input/touch_size.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

SDL_FRect pause_button::box(float window_w, float window_h) const {
    return pause_button_rect(output_in_design(window_w, window_h), m_least);
}

bool pause_button::take(const SDL_Event& e, const pointer_space& pointer) {
    std::int64_t who = k_none;
    bool down = false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            who = k_mouse;
            down = e.type == SDL_MOUSEBUTTONDOWN;
            break;
        case SDL_MOUSEMOTION:
            return m_press == k_mouse && e.motion.which != SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Negative values in m_press mean no press or the mouse, so a negative finger id is
            // folded to 0.
            who = e.tfinger.fingerId < 0 ? 0 : static_cast<std::int64_t>(e.tfinger.fingerId);
            down = e.type == SDL_FINGERDOWN;
            break;
        case SDL_FINGERMOTION:
            return m_press >= 0 && e.tfinger.touchId != SDL_MOUSE_TOUCHID &&
                   m_press == static_cast<std::int64_t>(e.tfinger.fingerId);
        default:
            return false;
    }
    const vec2 at = pointer.at(e);
    const bool on_button =
        m_shown() && inside(box(pointer.window_w, pointer.window_h),
                            window_to_design(pointer.window_w, pointer.window_h, at.x, at.y));
    if (down) {
        if (!on_button || m_press != k_none) return false;
        m_press = who;
        return true;
    }
    if (m_press != who) return false;
    // Cleared before the callback, so held() is already false when it runs.
    m_press = k_none;
    if (on_button) m_pressed();
    return true;
}

}  // namespace kairon::frontend
