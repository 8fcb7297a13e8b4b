/*
 * Keeps the list of open controllers and passes vibrate requests on to them and to one vibrator
 * function. The flags m_ready and m_haptics record which SDL subsystems started, so that the
 * destructor shuts down just those.
 */
#include "frontend/input/controllers.h"

#include <algorithm>
#include <cstring>

namespace kairon::frontend {

controllers::controllers(vibrator_fn vibrator) : m_vibrator(std::move(vibrator)) {
    m_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Controllers already plugged in arrive as device-added events.
    if (m_vibrator) return;
    // Reached only when no vibrator was passed in; a given one leaves SDL's haptics untouched.
    m_haptics = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (m_haptics) {
        // The first haptic device that is not a controller's (a controller rumbles already):
        // on a phone, the phone itself.
        for (int i = 0; i < SDL_NumHaptics() && !m_haptic; ++i) {
            const char* name = SDL_HapticName(i);
            bool controller = false;
            // SDL's haptic list includes controllers, so a device is matched to joysticks by name.
            // One without a name matches none and is tried.
            for (int j = 0; name && j < SDL_NumJoysticks(); ++j)
                if (const char* js = SDL_JoystickNameForIndex(j); js && std::strcmp(js, name) == 0)
                    controller = true;
            if (controller) continue;
            m_haptic = SDL_HapticOpen(i);
            // A device that cannot rumble is closed and cleared, so the loop goes on to the next.
            if (m_haptic && SDL_HapticRumbleInit(m_haptic) != 0) {
                SDL_HapticClose(m_haptic);
                m_haptic = nullptr;
            }
        }
    }
    // The function holds `this`, which stays valid because the class cannot be copied.
    if (m_haptic)
        m_vibrator = [this](Uint32 ms) { SDL_HapticRumblePlay(m_haptic, k_vibrator_strength, ms); };
}

controllers::~controllers() {
    // Devices are closed before the subsystem that owns them quits.
    if (m_haptic) SDL_HapticClose(m_haptic);
    if (m_haptics) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    for (SDL_GameController* c : m_open) SDL_GameControllerClose(c);
    if (m_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void controllers::handle(const SDL_Event& e) {
    if (!m_ready) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index when a controller is added but an instance id when it is
        // removed, hence the different lookups.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            // SDL returns the same pointer for a controller already open, so this keeps one entry
            // for each.
            if (std::find(m_open.begin(), m_open.end(), c) == m_open.end()) m_open.push_back(c);
        }
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
            m_open.erase(std::remove(m_open.begin(), m_open.end(), c), m_open.end());
            SDL_GameControllerClose(c);
        }
    }
}

void controllers::on_vibrate() {
    if (!m_enabled) return;
    for (SDL_GameController* c : m_open)
        if (SDL_GameControllerHasRumble(c))
            SDL_GameControllerRumble(c, 0xC000, 0xC000, k_rumble_ms);
    if (m_vibrator) m_vibrator(k_rumble_ms);
}

}  // namespace kairon::frontend
