/*
 * Holds input events until the next step, then stamps them with one time and passes them to the
 * watcher, the recorder and the world, in that order. A recording opens with its header and closes
 * with the number of frames fed since.
 */
#include "frontend/input/game_feed.h"

#include "engine/input_script.h"
#include "engine/world.h"

namespace kairon::frontend {

bool game_feed::record(const std::string& path, const recording_header& header, std::string& why,
                       std::ostream* err) {
    if (!m_recorder.open(path, why)) return false;
    m_err = err;
    m_frames = 0;
    if (m_recorder.note("kairon play --record: replay with `kairon play --replay FILE` or "
                        "`kairon sim --input FILE`") &&
        m_recorder.lines(format_header(header)))
        return true;
    why = m_recorder.failure();
    return false;
}

void game_feed::close() {
    // The frame total is known only now, and must be written while the recorder is still open.
    if (m_recorder.is_open()) m_recorder.lines(format_frames(m_frames));
    m_recorder.close();
}

void game_feed::end_recording(const char* why, std::ostream& err) {
    if (!m_recorder.is_open()) return;
    // The note goes first, since close() ends the file.
    m_recorder.note(std::string("recording ends here: ") + why);
    close();
    err << "kairon: the recording stops at " << m_world.time() << " s: " << why << '\n';
}

void game_feed::tell_screen(float width, float height) {
    input_event e;
    e.what = input_event::kind::screen;
    e.x = width;
    e.y = height;
    // Queued like other input, so the size gets its time from the next feed.
    m_waiting.push_back(e);
}

void game_feed::feed_next(float dt) {
    // The first frame's input is stamped 0; later input gets the time the step will reach, so 1.5
    // s with a dt of 0.02 gives 1.52.
    feed(m_world.frame_count() == 0 ? 0.0 : m_world.time() + static_cast<double>(dt));
}

void game_feed::feed(double time) {
    // Counted even when nothing waits, so the total covers frames without input.
    ++m_frames;
    for (input_event& e : m_waiting) {
        e.time = time;
        // Through the script's own text, so the world reads exactly what a replay will read.
        std::vector<input_event> parsed;
        try {
            parsed = parse_input_script(format_input_event(e), "input");
        } catch (const script_error&) {
            continue;  // cannot happen with the names the mapper makes; never feed what cannot
                       // replay
        }
        for (const input_event& p : parsed) {
            if (m_watch) m_watch(p);
            // A failed write does not hold the event back: the world still receives it below.
            if (!m_recorder.write(p) && m_err)
                *m_err << "kairon: " << m_recorder.failure() << "; the recording stops at "
                       << m_world.time() << " s\n";
            m_world.feed().push(p);
        }
    }
    // Events skipped above are dropped here too, not tried again.
    m_waiting.clear();
}

}  // namespace kairon::frontend
