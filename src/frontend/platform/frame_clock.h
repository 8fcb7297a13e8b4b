// The fixed-step clock of the game loop: real time goes into an accumulator and comes out as
// whole logic frames of one step each (1/60 s), so the game runs the same on 60, 120 and
// 144 Hz screens. A step that is due within a small tolerance runs now, so a 60 Hz screen's
// jitter never turns into a 0-2-0 pattern; the tolerance is borrowed, never lost. A stall
// (a dragged window, a breakpoint) is cut short, and a pause or a return of focus drops the
// time owed, so the game never runs a burst of frames to catch up.
#pragma once

namespace kairon::frontend {

class frame_clock {
public:
    explicit frame_clock(double step = 1.0 / 60.0) : m_step(step) {}

    // Adds real seconds; returns how many logic frames are due now.
    int advance(double real_seconds);
    // Forgets the time owed, as after a pause.
    void reset() { m_owed = 0; }

    double step() const { return m_step; }
    double owed() const { return m_owed; }

    static constexpr double k_tolerance = 0.002;  // seconds a step may run early
    static constexpr int k_max_frames = 4;        // logic frames at most per real update

private:
    double m_step;
    double m_owed = 0;
};

}  // namespace kairon::frontend
