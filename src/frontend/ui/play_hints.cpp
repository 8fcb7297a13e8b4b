/*
 * Records what a player has tried since a campaign began and turns it into a fading panel of hint
 * lines. start() clears the record and sets the clock, observe() then marks things done from the
 * input events, and showing() and opacity() read those marks and the time. lines() pairs the same
 * marks with the words for one device. An empty campaign name is the hidden state, so that one
 * string serves as the on/off switch too.
 */
#include "frontend/ui/play_hints.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/letterbox.h"

namespace kairon::frontend {

void play_hints::start(const std::string& campaign, double now) {
    m_started = now;
    m_campaign = campaign == "story" || campaign == "super" ? campaign : std::string();
    m_moved = m_struck = m_fired = false;
    // A touch still held from before is forgotten here, so its release cannot count as a charged
    // shot in the new campaign.
    m_right_touches.clear();
}

bool play_hints::showing() const {
    if (m_campaign.empty()) return false;
    if (m_campaign == "story") return !(m_moved && m_struck);
    return !(m_moved && m_struck && m_fired);
}

float play_hints::opacity(double now) const {
    if (!showing()) return 0;
    const double t = now - m_started - k_delay;
    if (t <= 0 || t >= k_fade_in + k_hold + k_fade_out) return 0;
    // The panel lasts 0.4 + 8 + 1 = 9.4 seconds after the delay. At t = 0.2 the rise gives 0.2 /
    // 0.4 = 0.5, at t = 8.9 the fall gives (9.4 - 8.9) / 1 = 0.5, and in the middle the cap of 1
    // holds.
    return static_cast<float>(
        std::min({1.0, t / k_fade_in, (k_fade_in + k_hold + k_fade_out - t) / k_fade_out}));
}

void play_hints::observe(const input_event& e) {
    using kind = input_event::kind;
    const bool right_half = e.x > k_logical_width / 2.0f;
    switch (e.what) {
        case kind::key_down:
            if (e.key == "a" || e.key == "d" || e.key == "left" || e.key == "right") m_moved = true;
            if (e.key == "space") m_struck = true;
            return;
        case kind::joystick:
            // Here x is read as a tilt, not a pixel; a slight or purely vertical tilt does not
            // count as a run.
            if (std::fabs(e.x) >= 0.2f) m_moved = true;
            return;
        case kind::touch_began:
            if (right_half) {
                m_struck = true;
                m_right_touches[e.id] = e.time;
            }
            return;
        case kind::touch_ended:
        case kind::touch_canceled: {
            // The start is found by id, so the hold counts wherever the finger ends. Begun at 3.0
            // and ended at 4.0, it lasts 1.0, past the 0.8 needed.
            auto it = m_right_touches.find(e.id);
            if (it == m_right_touches.end()) return;
            if (e.time - it->second >= k_charge_seconds) m_fired = true;
            m_right_touches.erase(it);
            return;
        }
        default:
            return;
    }
}

std::vector<play_hints::line> play_hints::lines(input_mapper::device d,
                                                const std::map<std::string, std::string>& controls,
                                                const phrasebook& words, bool jump_button,
                                                bool left_handed) const {
    auto key = [&](const char* action) {
        auto it = controls.find(action);
        return it != controls.end() ? it->second : std::string("?");
    };
    const bool story = m_campaign == "story";
    const std::string either = std::string(" ") + words(say::or_word) + " ";
    std::vector<line> out;
    switch (d) {
        case input_mapper::device::keyboard:
            out.push_back({words.with(say::hint_run, key("left") + " / " + key("right") + either +
                                                         "\u2190 \u2192"),
                           m_moved});
            // Jumping is not tracked, so this line is never ticked.
            out.push_back({words.with(say::hint_jump, key("jump") + either + "\u2191"), false});
            out.push_back(
                {words.with(story ? say::hint_fire : say::hint_strike, key("strike")), m_struck});
            if (!story) out.push_back({words.with(say::hint_charge, key("charge")), m_fired});
            break;
        case input_mapper::device::touch: {
            const bool lh = left_handed;
            out.push_back({words(lh ? say::touch_run_left_handed : say::touch_run), m_moved});
            out.push_back(
                {words(jump_button ? say::touch_jump_button : say::touch_jump_stick), false});
            const say fire = lh ? say::touch_fire_left_handed : say::touch_fire;
            const say strike = lh ? say::touch_strike_left_handed : say::touch_strike;
            out.push_back({words(story ? fire : strike), m_struck});
            if (!story)
                out.push_back(
                    {words(lh ? say::touch_charge_left_handed : say::touch_charge), m_fired});
            break;
        }
        case input_mapper::device::controller:
            out.push_back({words(say::pad_run), m_moved});
            out.push_back({words(say::pad_jump), false});
            out.push_back({words(story ? say::pad_fire : say::pad_strike), m_struck});
            if (!story) out.push_back({words(say::pad_charge), m_fired});
            break;
    }
    return out;
}

}  // namespace kairon::frontend
