/*
 * Takes SDL events one at a time and appends what the game should see to the caller's batch.
 * handle sends keys and buttons to press and release, pointers to begin_touch, move_touch and
 * end_touch, and stick axes to send_joystick; all of these append through add, which merges moves.
 * What is held is remembered between events, so a key goes up under the name it went down with and
 * a finger keeps its id. Positions are mapped with the size last given to set_window.
 */
#include "frontend/input/input_mapper.h"

#include <algorithm>
#include <cmath>

#include "frontend/input/key_names.h"

namespace kairon::frontend {
namespace {

constexpr float k_stick_dead_zone = 0.2f;
// Marks a source as a controller's button. The button fills bits 0 to 7 and the controller's id
// bits 8 to 39, so bit 40 is free and no button can equal a scancode: button 3 of controller 2 is
// this bit plus 512 + 3.
constexpr std::uint64_t k_controller_source = 1ull << 40;

input_event make(input_event::kind what) {
    input_event e;
    e.what = what;
    return e;
}

// add compares ids only between events of these four kinds.
bool is_touch(input_event::kind k) {
    return k == input_event::kind::touch_began || k == input_event::kind::touch_moved ||
           k == input_event::kind::touch_ended || k == input_event::kind::touch_canceled;
}

// A controller's buttons as the game's keys: A jumps, B and X strike, the pad steers.
const char* button_key(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "up";
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_X:
            return "space";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "down";
        default:
            return nullptr;
    }
}

// A stick's raw axes as -1..1 with y up, nothing within the dead zone and the rest rescaled
// so the value still starts at zero at its edge.
vec2 stick_value(vec2 raw) {
    const float len = length(raw);
    // This also keeps a centred stick, whose length is 0, away from the division below.
    if (len <= k_stick_dead_zone) return {};
    // The length is rescaled and the direction kept: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. A corner
    // such as (1, 1), 1.41 long, is capped at 1 and comes out near (0.71, 0.71).
    const float scaled = std::min(1.0f, (len - k_stick_dead_zone) / (1 - k_stick_dead_zone));
    return raw * (scaled / len);
}

}  // namespace

void input_mapper::set_bindings(const std::map<std::string, std::string>& controls) {
    static const std::map<std::string, std::string> game_key{
        {"left", "left"}, {"right", "right"}, {"jump", "up"}, {"strike", "space"}};
    m_bound.clear();
    // The default charge key is dropped too, so it does not survive a map without "charge".
    m_charge_key = SDL_SCANCODE_UNKNOWN;
    for (const auto& [action, key] : controls) {
        const SDL_Scancode sc = SDL_GetScancodeFromName(key.c_str());
        if (sc == SDL_SCANCODE_UNKNOWN) continue;
        if (action == "charge")
            m_charge_key = sc;
        else if (auto it = game_key.find(action); it != game_key.end()) {
            // A and D already reach the game as "a" and "d", which it reads as left and right.
            const std::string own = key_name(sc);
            // A key whose own name already says the action needs no entry, as handle sends unbound
            // keys under their own names.
            if (own == it->second || (action == "left" && own == "a") ||
                (action == "right" && own == "d"))
                continue;
            m_bound[sc] = it->second;
        }
    }
}

// The size is kept beside the fitted picture because SDL gives fingers as fractions of the window,
// which handle multiplies by it.
void input_mapper::set_window(float width, float height) {
    m_window_w = width;
    m_window_h = height;
    m_box = letterbox::fit(width, height);
}

void input_mapper::set_joystick(bool enabled, float radius) {
    m_joystick_enabled = enabled;
    m_joystick.set_radius(radius);
}

void input_mapper::set_touch_first(bool on) {
    m_touch_first = on;
    if (on) m_device = device::touch;
}

vec2 input_mapper::window_to_engine(float x, float y) const {
    vec2 p = m_box.to_logical(x, y);
    const auto in = [&](const SDL_FRect& r) {
        return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
    };
    // A touch inside any button's real rectangle stays where it is, so a neighbour's grown area
    // cannot take it. Otherwise the first button in the list whose drawn area holds the point
    // wins.
    if (!std::any_of(m_grown.begin(), m_grown.end(),
                     [&](const grown_button& b) { return in(b.real); }))
        for (const grown_button& b : m_grown)
            if (in(b.drawn)) {
                // A pixel inside, whatever the rectangle's edges round to.
                p.x = std::clamp(p.x, b.real.x + 1, b.real.x + b.real.w - 1);
                // With a real y of 40 and height of 20, a touch at 30 moves to 41. std::clamp
                // needs its low bound no higher than its high one, so real sides must be at least
                // 2.
                p.y = std::clamp(p.y, b.real.y + 1, b.real.y + b.real.h - 1);
                break;
            }
    // The buttons are in logical pixels, so the move onto a rectangle has to come before this
    // conversion.
    return to_engine(p);
}

void input_mapper::add(std::vector<input_event>& batch, input_event e) {
    if (e.what == input_event::kind::touch_moved) {
        // Searches back for the touch's latest event. If that is a move, it takes the new position
        // and the batch does not grow.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            if (!is_touch(it->what) || it->id != e.id) continue;
            if (it->what == input_event::kind::touch_moved) {
                it->x = e.x;
                it->y = e.y;
                return;
            }
            // The latest event is a start or an end, so the move is appended. Searching further
            // could change a move of an earlier touch that had the same id.
            break;
        }
    } else if (e.what == input_event::kind::joystick) {
        // There is one joystick, so its earlier value is overwritten wherever it stands in the
        // batch, even with key events after it.
        for (auto it = batch.rbegin(); it != batch.rend(); ++it)
            if (it->what == input_event::kind::joystick) {
                it->x = e.x;
                it->y = e.y;
                return;
            }
    }
    batch.push_back(std::move(e));
}

void input_mapper::press(source s, const std::string& name, std::vector<input_event>& out) {
    // A source counts once however often it reports being down, which keeps the holder count
    // right.
    if (m_held.count(s)) return;
    // The name is stored because bindings or the keyboard layout may change before the release.
    m_held[s] = name;
    // With the up arrow and a controller's A both down, "up" has two holders: only the first press
    // sends key_down, and only the last release sends key_up.
    if (m_holders[name]++ > 0) return;  // another source already holds it
    input_event e = make(input_event::kind::key_down);
    e.key = name;
    add(out, std::move(e));
}

void input_mapper::release(source s, std::vector<input_event>& out) {
    auto it = m_held.find(s);
    // Letting go of something not held does nothing; removing a controller relies on this, as does
    // a key-up that arrives after release_all.
    if (it == m_held.end()) return;
    // Copied, since the erase below destroys the stored string.
    const std::string name = it->second;
    m_held.erase(it);
    if (--m_holders[name] > 0) return;
    m_holders.erase(name);
    input_event e = make(input_event::kind::key_up);
    e.key = name;
    add(out, std::move(e));
}

vec2 input_mapper::window_to_stick(float x, float y) const {
    // A picture without a size would mean dividing by zero.
    if (!(m_box.w > 0) || !(m_box.h > 0)) return window_to_engine(x, y);
    return to_engine(
        {(x - m_box.x) / m_box.w * k_logical_width, (y - m_box.y) / m_box.h * k_logical_height});
}

int input_mapper::begin_touch(vec2 at, vec2 stick, std::vector<input_event>& out, bool finger) {
    // The lowest free id, as phones number their fingers.
    int id = 0;
    // With ids 0 and 2 in use the new touch gets 1. Fingers on the jump button are in the list
    // too, so their ids count as taken.
    while (std::any_of(m_touches.begin(), m_touches.end(),
                       [&](const active_touch& t) { return t.id == id; }))
        ++id;
    const bool laid_out = finger && m_joystick_enabled;
    // One finger at a time holds the jump button; a second one landing there goes on as an
    // ordinary touch. The test uses the unclamped position, and the player's real side rather than
    // the mirrored one.
    if (laid_out && m_layout.jump_button && m_jump_finger < 0 &&
        length(stick - jump_centre()) <= k_jump_radius) {
        m_touches.push_back({id, at, at, false, true});
        // Has to be set before send_joystick, which reads it to raise the stick. No touch_began
        // goes out for this finger.
        m_jump_finger = id;
        m_used.jump = true;
        send_joystick(out);
        return id;
    }
    const bool mirrored = laid_out && m_layout.left_handed;
    const vec2 game_at = mirrored ? vec2{k_logical_width - at.x, at.y} : at;
    m_touches.push_back({id, game_at, game_at, mirrored, false});
    input_event e = make(input_event::kind::touch_began);
    e.id = id;
    e.x = game_at.x;
    e.y = game_at.y;
    add(out, std::move(e));
    // The stick gets the finger's real position and is told of the mirroring by a flag. The game
    // has already been sent the touch, whether or not the stick takes it.
    if (m_joystick_enabled && m_joystick.touch_began(id, stick, k_logical_width, mirrored)) {
        if (finger) m_used.stick = true;
        send_joystick(out);
    } else if (laid_out) {
        m_used.action = true;
    }
    return id;
}

void input_mapper::move_touch(int id, vec2 at, vec2 stick, std::vector<input_event>& out) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const active_touch& t) { return t.id == id; });
    // A finger that slides off the jump button keeps holding it until it lifts.
    if (it == m_touches.end() || it->jump) return;
    // Uses the side fixed when the touch began, so a layout changed under a resting finger does
    // not throw it across the screen.
    const vec2 game_at = it->mirrored ? vec2{k_logical_width - at.x, at.y} : at;
    if (!(it->at == game_at)) {
        it->at = game_at;
        input_event e = make(input_event::kind::touch_moved);
        e.id = id;
        e.x = game_at.x;
        e.y = game_at.y;
        add(out, std::move(e));
    }
    // Told even when the game's position did not change: a thumb beside the picture can move while
    // its clamped position stays put.
    if (m_joystick.touch_moved(id, stick)) send_joystick(out);
}

void input_mapper::end_touch(int id, bool cancel, std::vector<input_event>& out) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const active_touch& t) { return t.id == id; });
    if (it == m_touches.end()) return;
    if (it->jump) {
        m_touches.erase(it);
        // Cleared before send_joystick, so the value sent no longer has the button's upward pull.
        m_jump_finger = -1;
        send_joystick(out);
        return;
    }
    input_event e =
        make(cancel ? input_event::kind::touch_canceled : input_event::kind::touch_ended);
    e.id = id;
    // The end carries the last position the touch was moved to, so callers with a newer one call
    // move_touch first.
    e.x = it->at.x;
    e.y = it->at.y;
    m_touches.erase(it);
    add(out, std::move(e));
    if (m_joystick.touch_ended(id)) send_joystick(out);
}

void input_mapper::send_joystick(std::vector<input_event>& out) {
    // A finger on the screen's stick wins over a controller's stick.
    vec2 v = m_joystick.value();
    if (!m_joystick.held()) {
        // The stick pushed furthest wins and values are not added: 0.3 on one controller and 0.8
        // on another give 0.8.
        for (const auto& [which, value] : m_sticks)
            if (length(value) > length(v)) v = value;
    }
    // With a jump button the screen's stick steers only; the button holds it up.
    if (m_layout.jump_button && m_joystick_enabled) {
        // A screen stick at (0.6, 0.8) sends (0.6, 0), or (0.6, 1) with a finger on the button. A
        // controller's stick keeps its own vertical until the button is held.
        if (m_joystick.held()) v.y = 0;
        if (m_jump_finger >= 0) v.y = 1;
    }
    // Unchanged values stop here, so callers may call this after anything that might have changed
    // the stick.
    if (v == m_joystick_sent) return;
    m_joystick_sent = v;
    input_event e = make(input_event::kind::joystick);
    e.x = v.x;
    e.y = v.y;
    add(out, std::move(e));
}

void input_mapper::handle(const SDL_Event& ev, std::vector<input_event>& out) {
    // Where a mouse button or a finger is, in window points (only for their own events).
    const auto button_at = [&] {
        return vec2{static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
    };
    const auto finger_at = [&] {
        // Fractions of the window become points: 0.25 across a window 800 wide is 200.
        return vec2{ev.tfinger.x * m_window_w, ev.tfinger.y * m_window_h};
    };
    switch (ev.type) {
        case SDL_KEYDOWN: {
            if (ev.key.repeat) return;
            if (!m_touch_first) m_device = device::keyboard;
            const SDL_Scancode sc = ev.key.keysym.scancode;
            if (sc == m_charge_key) {
                // The charge key and a controller's Y share this one touch, so pressing one while
                // the other holds it starts no second touch.
                if (m_charge_touch < 0) m_charge_touch = begin_touch(k_charge_touch, out);
                return;
            }
            auto bound = m_bound.find(sc);
            press(sc, bound != m_bound.end() ? bound->second : key_name(ev.key.keysym.sym, sc),
                  out);
            return;
        }
        case SDL_KEYUP:
            if (ev.key.keysym.scancode == m_charge_key && m_charge_touch >= 0) {
                end_touch(m_charge_touch, false, out);
                m_charge_touch = -1;
                return;
            }
            // Also reached by a charge key with no charge touch, so one pressed earlier as an
            // ordinary key still goes up.
            release(ev.key.keysym.scancode, out);
            return;

        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                m_mouse_touch >= 0)
                return;
            m_device = m_touch_first ? device::touch : device::keyboard;
            m_mouse_touch = begin_touch(window_to_engine(button_at().x, button_at().y),
                                        window_to_stick(button_at().x, button_at().y), out);
            return;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || m_mouse_touch < 0) return;
            move_touch(
                m_mouse_touch,
                window_to_engine(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                window_to_stick(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)),
                out);
            return;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT ||
                m_mouse_touch < 0)
                return;
            // The release may be away from the last motion seen, so the touch is first brought
            // there and then ended.
            move_touch(m_mouse_touch, window_to_engine(button_at().x, button_at().y),
                       window_to_stick(button_at().x, button_at().y), out);
            end_touch(m_mouse_touch, false, out);
            m_mouse_touch = -1;
            return;

        case SDL_FINGERDOWN: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger ids are kept together with their device's id, so fingers of two touch devices
            // are not mixed up.
            const auto key = std::make_pair(ev.tfinger.touchId, ev.tfinger.fingerId);
            if (m_fingers.count(key)) return;
            m_device = device::touch;
            m_fingers[key] = begin_touch(window_to_engine(finger_at().x, finger_at().y),
                                         window_to_stick(finger_at().x, finger_at().y), out);
            return;
        }
        case SDL_FINGERMOTION: {
            // Fingers that were not begun here, such as those SDL makes from the mouse, or that
            // release_all has let go, are not in the map and are ignored.
            auto it = m_fingers.find({ev.tfinger.touchId, ev.tfinger.fingerId});
            if (it == m_fingers.end()) return;
            move_touch(it->second, window_to_engine(finger_at().x, finger_at().y),
                       window_to_stick(finger_at().x, finger_at().y), out);
            return;
        }
        case SDL_FINGERUP: {
            auto it = m_fingers.find({ev.tfinger.touchId, ev.tfinger.fingerId});
            if (it == m_fingers.end()) return;
            move_touch(it->second, window_to_engine(finger_at().x, finger_at().y),
                       window_to_stick(finger_at().x, finger_at().y), out);
            end_touch(it->second, false, out);
            m_fingers.erase(it);
            return;
        }

        case SDL_CONTROLLERAXISMOTION: {
            if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return;
            // Each event brings one axis, so the other is kept here and the dead zone is applied
            // to both together.
            vec2& raw = m_stick_raw[ev.caxis.which];
            // About half of the full travel, so a slightly drifting stick does not change the
            // hints' device.
            if (std::abs(ev.caxis.value) > 16000) m_device = device::controller;
            // The axis reaches -32768, which would come out just below -1.
            const float v = std::max(-1.0f, ev.caxis.value / 32767.0f);
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                raw.x = v;
            else
                raw.y = -v;  // SDL's y grows downwards
            m_sticks[ev.caxis.which] = stick_value(raw);
            send_joystick(out);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            m_device = device::controller;
            if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_Y) {  // the charge, as the charge key
                if (m_charge_touch < 0) m_charge_touch = begin_touch(k_charge_touch, out);
                return;
            }
            if (const char* name = button_key(ev.cbutton.button))
                press(k_controller_source |
                          (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ev.cbutton.which))
                           << 8) |
                          ev.cbutton.button,
                      name, out);
            return;
        case SDL_CONTROLLERBUTTONUP:
            if (ev.cbutton.button == SDL_CONTROLLER_BUTTON_Y && m_charge_touch >= 0) {
                end_touch(m_charge_touch, false, out);
                m_charge_touch = -1;
                return;
            }
            // Must be built exactly as for the press, or the held button would not be found.
            release(k_controller_source |
                        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ev.cbutton.which))
                         << 8) |
                        ev.cbutton.button,
                    out);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto which = static_cast<std::uint32_t>(ev.cdevice.which);
            // Tries every button the controller could be holding, since its button-up events may
            // not come.
            for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                release(k_controller_source | (static_cast<std::uint64_t>(which) << 8) | b, out);
            m_sticks.erase(ev.cdevice.which);
            m_stick_raw.erase(ev.cdevice.which);
            // Sent after the erasures, so the stick falls back to zero or to another controller's
            // value.
            send_joystick(out);
            return;
        }
        default:
            return;
    }
}

// Both loops take the first entry anew each time, because release and end_touch erase it. Touches
// go out as canceled, not ended.
void input_mapper::release_all(std::vector<input_event>& out) {
    while (!m_held.empty()) release(m_held.begin()->first, out);
    while (!m_touches.empty()) end_touch(m_touches.front().id, true, out);
    // A stale id here would block the next press of the mouse button or charge key, and could
    // later end a new touch given the same number.
    m_mouse_touch = -1;
    m_charge_touch = -1;
    m_fingers.clear();
    m_joystick.reset();
    m_sticks.clear();
    m_stick_raw.clear();
    // Last, when no stick is left to hold a value, so a stick that was pushed is sent back to
    // rest.
    send_joystick(out);
}

}  // namespace kairon::frontend
