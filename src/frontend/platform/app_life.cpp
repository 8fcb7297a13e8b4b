/*
 * Sorts SDL's application, window and controller events into the callbacks it was given, and
 * returns false for other events. The callbacks are called without a check, and an empty
 * std::function throws, so each one must be set.
 */
#include "frontend/platform/app_life.h"

namespace kairon::frontend {

bool app_life::take(const SDL_Event& e, const pointer_space&) {
    switch (e.type) {
        case SDL_QUIT:
            m_actions.quit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        // SDL sends both events on one trip to the background, so to_background must bear being
        // called twice.
        case SDL_APP_DIDENTERBACKGROUND:
            m_actions.to_background();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;  // back only once it is there
        case SDL_APP_DIDENTERFOREGROUND:
            m_actions.to_foreground();
            return true;
        case SDL_APP_LOWMEMORY:
            m_actions.low_memory();
            return true;
        case SDL_APP_TERMINATING:
            m_actions.terminating();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_actions.focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    m_actions.focus(true);
                    break;
                // SDL sends this for resizes by the user and by the program alike, so one case
                // covers both.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_actions.resized();
                    break;
                default:
                    break;
            }
            // Window events with no action here, such as a move, are taken as well.
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            m_actions.controller(e);
            return true;
        default:
            return false;
    }
}

}  // namespace kairon::frontend
