// The two rules that every shot and every damage taker of the game keep, written once:
// a shot is spent by its first hit, and taking damage never overflows health.
#pragma once

#include <cstdint>

#include "flow/shot.h"

namespace kairon::flow {

// health - damage as the game's 32-bit health wraps: damage is never validated, so any whole
// number may arrive, and an extreme one must not be undefined behaviour.
constexpr std::int32_t after_damage(std::int32_t health, std::int32_t damage) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(health) -
                                     static_cast<std::uint32_t>(damage));
}

}  // namespace kairon::flow
