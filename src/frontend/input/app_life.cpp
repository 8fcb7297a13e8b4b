/*
 * Translates SDL's application and window events into calls on the given actions, with two flags
 * to make repeated reports harmless. Events it does not know are refused, for the layers below. An
 * empty std::function throws when called, so each action that can be reached must be set.
 */
#include "frontend/input/app_life.h"

namespace kairon::frontend {

bool app_life::take(const SDL_Event& e, const pointer_space&) {
    switch (e.type) {
        case SDL_QUIT:
            m_actions.quit();
            return true;
        // Whichever of the two comes first does the work; m_background turns the second into
        // nothing.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            to_background();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;  // back only once it is there
        case SDL_APP_DIDENTERFOREGROUND:
            to_foreground();
            return true;
        case SDL_APP_LOWMEMORY:
            m_actions.low_memory();
            return true;
        case SDL_APP_TERMINATING:
            // Saving comes before quitting, as the system may end the process soon after this
            // event.
            m_actions.keep();
            m_actions.quit();
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_actions.resized();
                    break;
                default:
                    break;
            }
            // Window events are taken even when the inner switch has no use for them.
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            m_actions.controller(e);
            return true;
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            m_actions.gpu_reset(e);
            return true;
        default:
            return false;
    }
}

void app_life::focus(bool gained) {
    // With focus not followed, focus_lost() stays false.
    if (!m_follow_focus) return;
    if (!gained) {
        // Minimising can also report lost focus; only the first of the two lets go.
        if (m_focus_lost) return;
        m_focus_lost = true;
        m_actions.let_go();
    } else {
        m_focus_lost = false;
    }
    m_actions.forget_time();
}

void app_life::to_background() {
    if (m_background) return;
    m_background = true;
    m_actions.let_go();
    m_actions.suspend(true);
    m_actions.keep();
}

void app_life::to_foreground() {
    if (!m_background) return;
    // Cleared before the actions run, so in_background() is already false inside them.
    m_background = false;
    m_actions.suspend(false);
    m_actions.back();
    m_actions.forget_time();
}

}  // namespace kairon::frontend
