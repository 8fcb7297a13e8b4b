// The two rules that every shot and every damage taker of the game keep, written once:
// a shot is spent by its first hit, and taking damage never overflows health.
#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/entity.h"

namespace kairon::game {

// health - damage as the game's 32-bit health wraps: damage is never validated, so any whole
// number may arrive, and an extreme one must not be undefined behaviour.
constexpr std::int32_t after_damage(std::int32_t health, std::int32_t damage) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(health) -
                                     static_cast<std::uint32_t>(damage));
}

// A shot: its hit step runs for the first trigger overlap that begins and for none after it.
// The engine delivers every overlap that begins in one physics step, and a shot that destroys
// itself stays until the end of the frame, so without this one shot would hurt two targets it
// met together. A hit step that stops before the shot destroys itself leaves it unspent.
class shot : public behaviour {
public:
    void on_trigger_begin(const collider_ref& other) final {
        if (self().destroyed()) return;
        on_hit(other);
    }

protected:
    // The shot's own hit step, given the collider it met.
    virtual void on_hit(const collider_ref& other) = 0;
};

}  // namespace kairon::game
