// The simulator's trace: one tab-separated line per world event, TIME KIND ENTITY DETAIL.
#pragma once

#include <ostream>
#include <string>

#include "engine/observer.h"
#include "engine/world.h"

namespace kairon::app {

class trace_writer : public world_observer {
public:
    trace_writer(const world& w, std::ostream& out, bool quiet)
        : m_world(w), m_out(out), m_quiet(quiet) {}

    void on_scene(std::string_view name, int build_index) override;
    void on_log(const entity* source, std::string_view line) override;
    void on_error(const entity* source, std::string_view message) override;
    void on_anim(const entity& e, std::string_view state) override;
    void on_sound(const entity& e, int index, bool play) override;
    void on_spawn(const entity& e, std::string_view tmpl, vec3 pos, vec3 rot) override;
    void on_destroy(const entity& e) override;
    void on_vibrate() override;
    void on_ads(std::string_view detail) override;
    void on_url(std::string_view address) override;

    void end(std::uint64_t frames);
    void dump();
    std::size_t errors() const { return m_errors; }

private:
    void line(const char* kind, std::string_view entity, std::string_view detail,
              bool always = false);
    // The time a line carries: its event's game time, unless a line already written carries a
    // later one. Physics events happen at their step's time but are dispatched inside a later
    // frame, after that frame's start steps have written lines of the frame's time.
    double line_time();

    const world& m_world;
    std::ostream& m_out;
    bool m_quiet;
    std::size_t m_errors = 0;
    double m_last_time = 0;  // seconds: the time of the line written last
};

// Three decimals, never "-0.000".
std::string fixed3(double v);

}  // namespace kairon::app
