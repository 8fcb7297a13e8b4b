// The bot's hands: what it holds down in a frame, and the driver that turns changes of that
// into the same input events a player's keyboard and touch screen make, pushed into the
// world's feed with the time of the frame they belong to.
#pragma once

#include "engine/world.h"

namespace kairon::bot {

struct controls {
    bool left = false;   // key "a"
    bool right = false;  // key "d"
    bool jump = false;   // key "up"
    bool fire = false;   // key "space": a strike, or a shot
    bool hold = false;   // a finger down on the right half of the screen
};

class input_driver {
public:
    // Sends what changed since the last call. `frame_time` is the start of the coming frame.
    void apply(world& w, const controls& want, double frame_time);
    // Lets go of everything (at the end of a run, or when the fighter is gone).
    void release(world& w, double frame_time) { apply(w, controls{}, frame_time); }
    // Forgets what was held, without sending anything: for a new world.
    void reset() { m_held = controls{}; }
    const controls& held() const { return m_held; }

private:
    controls m_held;
};

}  // namespace kairon::bot
