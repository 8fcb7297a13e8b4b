#include "engine/input.h"

#include <algorithm>

namespace kairon {

void input_state::vibrate() const {
    if (on_vibrate) on_vibrate();
}

namespace {
constexpr double k_epsilon = 1e-9;

touch* find_touch(std::vector<touch>& touches, int id) {
    for (auto& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}
}  // namespace

void input_feed::push(const input_event& e) {
    if (m_pending.empty() || m_pending.back().time <= e.time) {
        m_pending.push_back(e);  // the usual case: the latest event yet
        return;
    }
    const auto at = std::upper_bound(m_pending.begin(), m_pending.end(), e.time,
                                     [](double t, const input_event& q) { return t < q.time; });
    m_pending.insert(at, e);
}

void input_feed::begin_frame(double frame_time, float dt, input_state& st) {
    // Touches that ended last frame are gone; the rest stand still unless an event moves them.
    std::erase_if(st.m_touches, [](const touch& t) {
        return t.phase == touch_phase::ended || t.phase == touch_phase::canceled;
    });
    for (auto& t : st.m_touches) {
        t.phase = touch_phase::stationary;
        t.delta_time = dt;
    }

    // At most one change per key and per touch a frame: a second one waits for the next
    // frame, so a press and release between two frames still shows as held once.
    std::vector<std::string> keys_changed;
    std::vector<int> touches_changed;
    for (auto it = m_pending.begin();
         it != m_pending.end() && it->time <= frame_time + k_epsilon;) {
        const input_event& e = *it;
        bool applied = true;
        switch (e.what) {
            case input_event::kind::screen:
                st.m_screen_w = static_cast<int>(e.x);
                st.m_screen_h = static_cast<int>(e.y);
                break;
            case input_event::kind::joystick:
                st.m_joy_x = std::clamp(e.x, -1.0f, 1.0f);
                st.m_joy_y = std::clamp(e.y, -1.0f, 1.0f);
                break;
            case input_event::kind::key_down:
            case input_event::kind::key_up:
                if (std::find(keys_changed.begin(), keys_changed.end(), e.key) !=
                    keys_changed.end()) {
                    applied = false;
                    break;
                }
                keys_changed.push_back(e.key);
                if (e.what == input_event::kind::key_down)
                    st.m_keys.insert(e.key);
                else
                    st.m_keys.erase(e.key);
                break;
            default: {
                if (std::find(touches_changed.begin(), touches_changed.end(), e.id) !=
                    touches_changed.end()) {
                    applied = false;
                    break;
                }
                touch* t = find_touch(st.m_touches, e.id);
                if (e.what == input_event::kind::touch_began) {
                    if (t) break;  // already down: a repeated begin changes nothing
                    st.m_touches.push_back({e.id, {e.x, e.y}, touch_phase::began, 0});
                } else {
                    if (!t) break;  // no such touch down: nothing to move or lift
                    t->position = {e.x, e.y};
                    t->phase = e.what == input_event::kind::touch_moved   ? touch_phase::moved
                               : e.what == input_event::kind::touch_ended ? touch_phase::ended
                                                                          : touch_phase::canceled;
                }
                touches_changed.push_back(e.id);
                break;
            }
        }
        if (applied)
            it = m_pending.erase(it);
        else
            ++it;
    }
}

}  // namespace kairon
