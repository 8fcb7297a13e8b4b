/*
 * Finds a pointer event's place in window points: mouse events carry it directly, finger events
 * carry fractions of the window (0.5 of 800 is 400), and others give a default vec2.
 */
#include "frontend/input/event_router.h"

namespace kairon::frontend {

vec2 pointer_space::at(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        case SDL_MOUSEMOTION:
            return {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return {e.tfinger.x * window_w, e.tfinger.y * window_h};
        default:
            return {};
    }
}

}  // namespace kairon::frontend
