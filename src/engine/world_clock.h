// The moment a scene was loaded, as far as the scene's run depends on it. A fresh world that
// loads the same scene at the same moment (world::load_scene_now with a clock) plays it as the
// first world did, given the same input: a replay of a scene reached in the middle of a
// session starts from here.
#pragma once

#include <array>
#include <cstdint>

namespace kairon {

struct world_clock {
    double time = 0;                        // seconds of game time at the load
    double physics_time = 0;                // seconds: when the next physics step falls due
    std::uint64_t frames = 0;               // frames counted while the scene loaded
    std::uint64_t next_frames = 0;          // frames counted once the load was done
    std::array<std::uint64_t, 2> random{};  // the generator's state
    bool operator==(const world_clock&) const = default;
};

}  // namespace kairon
