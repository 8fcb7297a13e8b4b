// The on-screen pause button (two bars on a dark square, the top-right corner): a press on it
// is the window's, never the game's, and the menu opens when it is let go on the button, as a
// phone's buttons do. The mouse and each finger are told apart, so a second finger elsewhere
// still plays. As an event layer (input/event_router.h) it takes the press that lands on it,
// that press's motion and its release, and nothing else.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "frontend/input/event_router.h"

namespace kairon::frontend {

class pause_button : public event_layer {
public:
    // `shown`: whether there is a button now (a scene, nothing over it); `pressed`: let go on it.
    pause_button(std::function<bool()> shown, std::function<void()> pressed)
        : m_shown(std::move(shown)), m_pressed(std::move(pressed)) {}

    // The least button size (touch_size.h), in grid pixels.
    void set_least_size(float least) { m_least = least; }
    // Its place, in design-grid pixels, in a window of that size in points.
    SDL_FRect box(float window_w, float window_h) const;
    bool held() const { return m_press != k_none; }
    // The press is forgotten (the game paused some other way).
    void let_go() { m_press = k_none; }

    bool take(const SDL_Event& e, const pointer_space& pointer) override;

private:
    static constexpr std::int64_t k_none = -1, k_mouse = -2;  // else a finger's id

    std::function<bool()> m_shown;
    std::function<void()> m_pressed;
    float m_least = 48;
    std::int64_t m_press = k_none;
};

}  // namespace kairon::frontend
