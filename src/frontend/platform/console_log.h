// The window's console: the world's error lines as the player's terminal shows them, one a
// line, `kairon: error at T s, ENTITY: message`. A line that comes again and again (a
// missing reference hit every frame) is written once; when it stops, the console says how
// many times it came, as syslog does. The trace and the recording keep every line; this is
// only what a person reads.
#pragma once

#include <ostream>
#include <string>

#include "engine/observer.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class console_log final : public world_observer {
public:
    console_log(const world& w, std::ostream& out) : m_world(w), m_out(out) {}
    ~console_log() override { flush(); }
    console_log(const console_log&) = delete;
    console_log& operator=(const console_log&) = delete;

    void on_error(const entity* source, std::string_view message) override;
    // After each frame: a repeated line that has not come for a second has stopped.
    void tick();
    // Writes the count of a repeated line, if one is waiting.
    void flush();

private:
    const world& m_world;
    std::ostream& m_out;
    std::string m_last;         // the last line written, without its time
    double m_last_time = 0;     // when it last came, seconds of game time
    std::size_t m_repeats = 0;  // times it came again since it was written
};

}  // namespace kairon::frontend
