// Game controllers: opened as they are plugged in, closed as they go. They are also the
// device's haptics: a vibrate request rumbles every controller that can and the phone's
// vibrator (SDL's first haptic device that is no controller's: on Android the phone itself),
// and does nothing at all when there is none.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/observer.h"

namespace kairon::frontend {

class controllers : public world_observer {
public:
    // Plays the phone's vibrator for that many milliseconds.
    using vibrator_fn = std::function<void(Uint32 ms)>;

    // `vibrator` stands for the phone's; SDL's first haptic device unless given.
    explicit controllers(vibrator_fn vibrator = {});
    ~controllers() override;
    controllers(const controllers&) = delete;
    controllers& operator=(const controllers&) = delete;

    // Device added and removed events; the rest is the input mapper's.
    void handle(const SDL_Event& e);
    std::size_t count() const { return m_open.size(); }

    void on_vibrate() override;
    // Off: vibrate requests are ignored (the player's setting).
    void set_enabled(bool on) { m_enabled = on; }

    static constexpr Uint32 k_rumble_ms = 300;
    static constexpr float k_vibrator_strength = 0.75f;

private:
    bool m_ready = false;
    bool m_haptics = false;
    SDL_Haptic* m_haptic = nullptr;
    vibrator_fn m_vibrator;
    bool m_enabled = true;
    std::vector<SDL_GameController*> m_open;
};

}  // namespace kairon::frontend
