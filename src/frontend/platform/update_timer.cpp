/*
 * Turns performance-counter stamps into durations and a smoothed rate; an update stamps begin,
 * logic_begins, logic_done and drawn before calling shown, because the unsigned differences wrap
 * if taken backwards.
 */
#include "frontend/platform/update_timer.h"

namespace kairon::frontend {

double update_timer::logic_begins() {
    m_logic = SDL_GetPerformanceCounter();
    m_real = seconds(m_last_tick, m_logic);
    m_last_tick = m_logic;
    return m_real;
}

void update_timer::shown() {
    m_shown = SDL_GetPerformanceCounter();
    if (m_first_frame_ms < 0) m_first_frame_ms = seconds(m_started, m_shown) * 1000;
    m_times.logic_ms = seconds(m_logic, m_logic_done) * 1000;
    m_times.draw_ms = seconds(m_logic_done, m_drawn) * 1000;
    m_times.frame_ms = seconds(m_begin, m_drawn) * 1000;
    // At 60 fps, a gap of 0.05 s gives 54 + 2 = 56; the first sample is taken whole.
    if (m_real > 0) m_times.fps = m_times.fps > 0 ? m_times.fps * 0.9 + 0.1 / m_real : 1 / m_real;
}

void update_timer::wait_for_refresh() const {
    const double total = seconds(m_begin, m_shown);
    if (total < m_refresh * 0.5) SDL_Delay(static_cast<Uint32>((m_refresh - total) * 1000));
}

}  // namespace kairon::frontend
