// A headless world beside the player's: the same assets, started at a scene's load moment
// (world_clock), fed input events and stepped one frame for each of the player's. The ghost
// replays a best run in one, the best-run keeper checks a run in another, and a replay plays
// in a third. Nothing it does reaches the player's world or the window: its ads and browser
// are the headless ones, and no one listens to it but whom its owner adds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/world.h"

namespace kairon::frontend {

// Whether the game shows its "Cleared" now: an active UI entity carries that text.
bool shows_cleared(const world& w);

// The events that make a fresh world's input what `held` is: the screen's size, the keys held,
// the joystick off centre, the touches down (as beginning), all at `time`. A scene reached in
// the middle of a session starts with what the player holds; a world started there alone must
// be given it.
std::vector<input_event> held_input(const input_state& held, double time);

class lockstep_world {
public:
    lockstep_world(const asset_library& assets, const catalogue& types, std::uint64_t seed = 1);
    ~lockstep_world();
    lockstep_world(const lockstep_world&) = delete;
    lockstep_world& operator=(const lockstep_world&) = delete;

    // Loads the scene as at `at` (fresh: a new world's own first load); false when the
    // project has no such scene. Starting again starts over in a new world.
    bool start(const std::string& scene, const std::optional<world_clock>& at) {
        return start_with(scene, at, nullptr);
    }
    // The same, with `before` called on the new world before its load (to add listeners).
    bool start_with(const std::string& scene, const std::optional<world_clock>& at,
                    const std::function<void(world&)>& before);
    bool started() const { return m_world != nullptr; }
    // Drops the world: not started any more.
    void stop();
    void feed(const input_event& e);
    // One frame of dt seconds; notes the frame "Cleared" first shows and whether the world
    // has left its scene (a restart or the next scene: the run it was started for is over).
    void frame(float dt);

    world& get() { return *m_world; }
    const world& get() const { return *m_world; }
    // Frames run since the start.
    std::uint64_t frames() const { return m_frames; }
    // The frame count (since the start) after which "Cleared" first showed.
    std::optional<std::uint64_t> cleared_after() const { return m_cleared_after; }
    bool left_scene() const { return m_left; }
    // The fighter (the entity the camera follows), or null.
    const entity* fighter() const;

private:
    struct scene_watch;
    const asset_library& m_assets;
    const catalogue& m_types;
    std::uint64_t m_seed;
    std::unique_ptr<scene_watch> m_watch;
    std::unique_ptr<world> m_world;
    std::uint64_t m_frames = 0;
    std::optional<std::uint64_t> m_cleared_after;
    bool m_left = false;
};

}  // namespace kairon::frontend
