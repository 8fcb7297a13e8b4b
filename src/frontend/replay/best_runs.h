// Best times, the runs that set them, and the ghost that races them. It listens to the
// player's world: each campaign scene's start begins a timed run, whose input it writes down
// as a recording (the format of engine/input_script.h, with the scene's start moment) and
// feeds to a witness, a lockstep world started alone at that moment. When the scene shows
// "Cleared", the run's time (its frames times the frame) is offered to the progress; a new
// best is saved, and its recording is kept as the scene's best run only when the witness
// cleared on the very same frame, so a kept run always replays as it was played. A scene with
// a kept run gets a ghost: another lockstep world fed that run, of which the window draws the
// fighter. None of it changes the player's world: it reads what the world reports and the
// input it was fed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/input_script.h"
#include "engine/observer.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"
#include "frontend/replay/lockstep_world.h"

namespace kairon::frontend {

// The name a scene's best run is kept under; empty for a name that cannot be a file's.
std::string best_run_name(const std::string& scene);

// A recording read from a store or a file and checked for this build: the script, or nullopt
// with one line in `why` ("...: made with another version of the game").
std::optional<input_script> check_recording(std::string_view text, const std::string& where,
                                            const std::string& build, const asset_library& assets,
                                            std::string& why);

class best_runs : public world_observer {
public:
    // The recordings' build id; the progress to keep times in and how to save it (the
    // player's records write it, from whichever thread they write); where runs are kept (none:
    // times are kept, runs are not); the player's frame length.
    best_runs(world& player, std::string build, progress& prog, std::function<void()> save,
              storage* runs, float frame_time, std::ostream& err);

    void set_ghost(bool on) { m_ghost_on = on; }

    void on_scene(std::string_view name, int build_index) override;
    // An input event the player's world was fed for its next frame.
    void feed(const input_event& e);
    // After each of the player's frames.
    void after_frame();

    // The last clear, while its scene lasts.
    struct clear {
        std::string scene;
        std::int64_t ms = 0;
        progress::offer verdict = progress::offer::not_better;
        bool run_kept = false;
    };
    const std::optional<clear>& last_clear() const { return m_clear; }
    // The ghost's world while it has a fighter to show.
    const lockstep_world* ghost() const;
    // The scene's best run, read from the store and checked; nullopt (and one line on err)
    // when it cannot be played.
    std::optional<input_script> best_run(const std::string& scene) const;
    bool has_best_run(const std::string& scene) const;
    std::uint64_t frames_in_scene() const { return m_frames; }
    const lockstep_world& witness() const { return m_witness; }

    // Frames a kept run goes on after its "Cleared": long enough to see it, not its next scene.
    static constexpr std::uint64_t k_tail_frames = 90;

private:
    world& m_player;
    std::string m_build;
    progress& m_progress;
    std::function<void()> m_save;
    storage* m_runs;
    float m_dt;
    std::ostream& m_err;
    bool m_ghost_on = true;

    bool m_timing = false;  // in a campaign scene, not yet cleared
    bool m_loaded_in_frame = false;
    std::string m_scene;
    std::string m_recording;
    std::uint64_t m_frames = 0;
    lockstep_world m_witness;
    lockstep_world m_ghost;
    std::uint64_t m_ghost_frames = 0;  // the kept run's length
    std::optional<clear> m_clear;
};

}  // namespace kairon::frontend
