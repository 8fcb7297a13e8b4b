// The time of one update of the window, measured for the debug overlay: the logic frames, the
// drawing, the whole update without waiting for the screen, and a smoothed frame rate; the
// real time since the last update's logic began, which the fixed clock turns into frames; and,
// where the screen does not wait for its refresh, the wait for the rest of it.
#pragma once

#include <SDL.h>

namespace kairon::frontend {

struct frame_times {
    double logic_ms = 0;  // the logic frames of one update
    double draw_ms = 0;   // building the picture
    double frame_ms = 0;  // all the work of one update, without waiting for the screen
    double fps = 0;
};

class update_timer {
public:
    update_timer() : m_started(SDL_GetPerformanceCounter()), m_last_tick(m_started) {}

    void set_refresh_interval(double seconds) { m_refresh = seconds; }
    // The update begins (before its events).
    void begin() { m_begin = SDL_GetPerformanceCounter(); }
    // Its logic begins: the real seconds since the last update's logic began.
    double logic_begins();
    void logic_done() { m_logic_done = SDL_GetPerformanceCounter(); }
    void drawn() { m_drawn = SDL_GetPerformanceCounter(); }
    // The picture is shown: the update's times are known.
    void shown();
    // After a pause the time that went by is not owed to the game.
    void forget() { m_last_tick = SDL_GetPerformanceCounter(); }
    // Waits for the rest of the refresh when the update took less than half of it.
    void wait_for_refresh() const;

    const frame_times& times() const { return m_times; }
    double first_frame_ms() const { return m_first_frame_ms; }

private:
    static double seconds(Uint64 from, Uint64 to) {
        return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    Uint64 m_started, m_last_tick;
    Uint64 m_begin = 0, m_logic = 0, m_logic_done = 0, m_drawn = 0, m_shown = 0;
    double m_real = 0;
    double m_refresh = 1.0 / 60.0;
    double m_first_frame_ms = -1;
    frame_times m_times;
};

}  // namespace kairon::frontend
