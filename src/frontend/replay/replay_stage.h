// A recording played in the window: its own lockstep world, started at the recording's
// moment and fed its events, drawn in place of the player's world with views of its own, and
// a marker that says it is a replay. The player's own input only pauses (Space, P, a tap off
// the marker), changes the speed (1..4: x0.5, x1, x2, x4; a tap on the marker goes to the
// next) or ends it (Escape, the back key, a controller's B or Start). It ends by itself at the
// recording's length or when its world leaves the scene, and says so to its owner, who goes
// back to where it was started from. As an event layer it takes everything while it runs and
// nothing otherwise.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/input_script.h"
#include "frontend/input/event_router.h"
#include "frontend/platform/frame_clock.h"
#include "frontend/render/camera.h"
#include "frontend/render/effects_view.h"
#include "frontend/render/scene_view.h"
#include "frontend/replay/lockstep_world.h"
#include "frontend/ui/edge_markers.h"

namespace kairon::frontend {

class text_renderer;

class replay_stage : public event_layer {
public:
    static constexpr double k_speeds[] = {0.5, 1, 2, 4};

    replay_stage(const asset_source* source, std::ostream& err, std::function<void()> ended);
    ~replay_stage() override;
    replay_stage(const replay_stage&) = delete;
    replay_stage& operator=(const replay_stage&) = delete;

    // Starts playing `script` (checked: its scene is the project's); `listeners` hear its
    // world for as long as it plays; `made` is given the world before its scene loads.
    void begin(const asset_library& assets, const catalogue& types, const input_script& script,
               std::vector<world_observer*> listeners,
               const std::function<void(world&)>& made = nullptr,
               std::function<void(world&)> going = nullptr);
    // Stops at once and tells the owner.
    void end();
    bool running() const { return m_world != nullptr; }
    bool paused() const { return m_paused; }
    double speed() const { return k_speeds[m_speed]; }
    std::uint64_t frames() const { return m_world ? m_world->frames() : 0; }

    // Frames due after `real` seconds of real time at the speed; none while paused.
    int advance(double real);
    // One frame of the recording (1/60 s); may end the replay.
    void frame();
    // The frames due after `real` seconds, run; with `one_step`, one a call whatever the time
    // (none while paused).
    void play(double real, bool one_step);
    void forget_time() { m_clock.reset(); }

    world& get() { return m_world->get(); }
    const follow_camera& camera() const { return m_camera; }
    // The world as the camera sees it, with its particles and markers (the output's pixels).
    void draw_world(painter& paint);
    // The marker, on the design grid.
    void draw_marker(painter& paint, text_renderer& text) const;
    SDL_FRect marker_box() const;

    bool take(const SDL_Event& e, const pointer_space& pointer) override;

private:
    struct views;
    const asset_source* m_source;
    std::ostream& m_err;
    std::function<void()> m_ended;
    std::function<void(world&)> m_going;  // told just before the replay's world is dropped
    std::unique_ptr<lockstep_world> m_world;
    std::unique_ptr<views> m_views;
    std::vector<world_observer*> m_listeners;
    std::uint64_t m_length = 0;  // frames; 0: until its scene ends
    frame_clock m_clock{1.0 / 60.0};
    follow_camera m_camera;
    bool m_paused = false;
    int m_speed = 1;
};

}  // namespace kairon::frontend
