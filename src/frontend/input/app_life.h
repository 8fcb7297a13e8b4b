// The app's life as SDL reports it: the window closed, the app going to the background and
// coming back (a phone's home screen), low memory, the end, the window's focus and size,
// controllers coming and going, and the GPU losing what it held. It is the top event layer
// (input/event_router.h): none of these is ever anyone else's, so it takes them all, keeps whether
// the app is in the background or out of focus, and acts through what it was given.
//
// Going out of focus or to the background lets go of everything held; Android may end an app
// in the background without a word, so everything is kept on the way there. Coming back, the
// time that went by is not owed to the game.
#pragma once

#include <SDL.h>

#include <functional>

#include "frontend/input/event_router.h"

namespace kairon::frontend {

class app_life : public event_layer {
public:
    struct actions {
        std::function<void()> quit;
        std::function<void()> let_go;       // release every key, touch and press
        std::function<void(bool)> suspend;  // the sound stops, and starts again
        std::function<void()> keep;         // write what is kept
        std::function<void()> back;         // from the background: the app is shown again
        std::function<void()> forget_time;  // the time away is not the game's
        std::function<void()> low_memory;   // drop what can be made again
        std::function<void()> resized;
        std::function<void(const SDL_Event&)> controller;  // added or removed
        // The GPU lost its textures (SDL_RENDER_DEVICE_RESET) or its targets' pictures
        // (SDL_RENDER_TARGETS_RESET): a phone's GL context, back from the background.
        std::function<void(const SDL_Event&)> gpu_reset;
    };
    // `follow_focus` off: the app plays on out of focus (screenshots and tests).
    app_life(actions a, bool follow_focus)
        : m_actions(std::move(a)), m_follow_focus(follow_focus) {}

    bool in_background() const { return m_background; }
    bool focus_lost() const { return m_focus_lost; }

    bool take(const SDL_Event& e, const pointer_space& pointer) override;

private:
    void focus(bool gained);
    void to_background();
    void to_foreground();

    actions m_actions;
    bool m_follow_focus;
    bool m_background = false;
    bool m_focus_lost = false;
};

}  // namespace kairon::frontend
