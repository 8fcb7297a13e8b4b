// The input on its way to the game. What the window makes of its events waits here for the
// next logic frame; then each event is stamped with that frame's time, written to the
// recording if there is one, shown to whoever watches the input (the first-play hints) and fed
// to the world through the input script's own text, so the world reads exactly what a replay
// of the recording will read.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/input_script.h"
#include "frontend/input/input_recorder.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class game_feed {
public:
    using watcher = std::function<void(const input_event&)>;

    game_feed(world& w, watcher watch) : m_world(w), m_watch(std::move(watch)) {}

    // Records what is fed from now on to `path`, under `header` (the build, the scene, seed
    // and frame time it replays with); false, with why, when the file cannot be opened or
    // written. The recording's length in frames ends it. A write that fails later ends the
    // recording with one line on `err`; the game plays on.
    bool record(const std::string& path, const recording_header& header, std::string& why,
                std::ostream* err = nullptr);
    // Something no input event can say happened (a scene chosen from the menu): a replay
    // could not follow it, so the recording ends here, saying why.
    void end_recording(const char* why, std::ostream& err);
    void close();

    // The game's screen is this size, in its pixels.
    void tell_screen(float width, float height);
    // Input waiting for the next logic frame.
    std::vector<input_event>& waiting() { return m_waiting; }
    // Feeds what is waiting, stamped with `time`: the frame about to run.
    void feed(double time);
    // Feeds what is waiting to the frame about to run, `dt` after the world's last (the first
    // runs at 0): the world applies events from the first frame that starts at or after them.
    void feed_next(float dt);

private:
    world& m_world;
    watcher m_watch;
    input_recorder m_recorder;
    std::uint64_t m_frames = 0;  // fed since the recording began
    std::ostream* m_err = nullptr;
    std::vector<input_event> m_waiting;
};

}  // namespace kairon::frontend
