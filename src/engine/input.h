// What the player does, as the game reads it in one frame: keys held by name, touches in
// platform order (pixels, origin bottom-left) with their phase and the time since their last
// update, the screen size, the on-screen joystick. The input_feed turns timed events (from the
// front-end or an input script) into one snapshot a frame, never losing a change: a key pressed
// and released between two frames is held for one frame, a touch that begins and ends between
// two frames shows Began, then Ended.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace kairon {

enum class touch_phase { began, moved, stationary, ended, canceled };

struct touch {
    int id = 0;
    vec2 position;  // pixels, origin bottom-left
    touch_phase phase = touch_phase::began;
    float delta_time = 0;  // seconds since this touch's last update; 0 in the frame it begins
};

class input_state {
public:
    bool key(std::string_view name) const { return m_keys.count(std::string(name)) != 0; }
    const std::vector<touch>& touches() const { return m_touches; }
    int touch_count() const { return static_cast<int>(m_touches.size()); }
    int screen_width() const { return m_screen_w; }
    int screen_height() const { return m_screen_h; }
    float joystick_x() const { return m_joy_x; }
    float joystick_y() const { return m_joy_y; }
    const std::set<std::string>& keys() const { return m_keys; }

    // Asks the device to vibrate; the world reports it to its observers.
    void vibrate() const;

    std::function<void()> on_vibrate;

private:
    friend class input_feed;
    std::set<std::string> m_keys;
    std::vector<touch> m_touches;
    int m_screen_w = 1920;
    int m_screen_h = 1080;
    float m_joy_x = 0;
    float m_joy_y = 0;
};

struct input_event {
    enum class kind {
        screen,
        key_down,
        key_up,
        touch_began,
        touch_moved,
        touch_ended,
        touch_canceled,
        joystick
    };
    double time = 0;  // seconds of game time
    kind what = kind::key_down;
    std::string key;     // key events
    int id = 0;          // touch events
    float x = 0, y = 0;  // touch position (pixels), joystick values, screen size
};

class input_feed {
public:
    // Queues an event in time order, after those of the same time already queued: events
    // from several sources (an input script queued up front, the bot pushing as it plays)
    // reach the frame they are due in, whoever pushed them first.
    void push(const input_event& e);
    // Builds the snapshot of a frame that starts at frame_time and lasts dt seconds.
    void begin_frame(double frame_time, float dt, input_state& state);
    bool idle() const { return m_pending.empty(); }

private:
    std::deque<input_event> m_pending;  // in time order, stable
};

}  // namespace kairon
