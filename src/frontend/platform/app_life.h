// The app's life as SDL reports it: the window closed, the app going to the background and
// coming back (a phone's home screen), low memory, the end, the window's focus and size, and
// controllers coming and going. It is the top event layer (input/event_router.h): none of
// these is ever anyone else's, so it takes them all and acts through what it was given.
#pragma once

#include <SDL.h>

#include <functional>

#include "frontend/input/event_router.h"

namespace kairon::frontend {

class app_life : public event_layer {
public:
    struct actions {
        std::function<void()> quit;
        std::function<void()> to_background, to_foreground;
        std::function<void()> low_memory;   // drop what can be made again
        std::function<void()> terminating;  // the last moment to keep anything
        std::function<void(bool gained)> focus;
        std::function<void()> resized;
        std::function<void(const SDL_Event&)> controller;  // added or removed
    };
    explicit app_life(actions a) : m_actions(std::move(a)) {}

    bool take(const SDL_Event& e, const pointer_space& pointer) override;

private:
    actions m_actions;
};

}  // namespace kairon::frontend
