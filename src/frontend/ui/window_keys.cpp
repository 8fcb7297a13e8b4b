#include "frontend/ui/window_keys.h"

namespace kairon::frontend {

bool window_keys::take(const SDL_Event& e, const pointer_space&) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const std::function<void()>* act = nullptr;
    // M by the key's meaning, so it mutes on any layout; the F keys by place.
    if (e.key.keysym.sym == SDLK_m)
        act = &m_actions.mute;
    else if (e.key.keysym.scancode == SDL_SCANCODE_F1)
        act = &m_actions.overlay;
    else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
        act = &m_actions.fullscreen;
    else
        return false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat && *act) (*act)();
    return true;
}

}  // namespace kairon::frontend
