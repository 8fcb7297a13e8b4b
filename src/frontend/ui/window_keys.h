// The window's own keys, which never reach the game: F1 the debug overlay, F11 fullscreen, M
// the sound. As an event layer (input/event_router.h) it takes those keys, down, held and up,
// and acts once on each press.
#pragma once

#include <SDL.h>

#include <functional>

#include "frontend/input/event_router.h"

namespace kairon::frontend {

class window_keys : public event_layer {
public:
    struct actions {
        std::function<void()> overlay, fullscreen, mute;
    };
    explicit window_keys(actions a) : m_actions(std::move(a)) {}

    bool take(const SDL_Event& e, const pointer_space& pointer) override;

private:
    actions m_actions;
};

}  // namespace kairon::frontend
