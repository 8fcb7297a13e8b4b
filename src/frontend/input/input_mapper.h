// Turns SDL's events into the engine's input events: held keys by scancode under their game
// names; the mouse's left button as one touch; real touch screens as touches (never the mouse
// events SDL makes from them, never the touches it makes from the mouse); the scene's floating
// joystick; a game controller's left stick as the joystick and its buttons as keys. Touches go
// out in the engine's screen pixels (origin bottom-left) with the engine's phases. Events carry
// no time here: the session stamps them with the frame they go into.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "frontend/input/floating_joystick.h"
#include "frontend/render/letterbox.h"

namespace kairon::frontend {

class input_mapper {
public:
    // The kind of device the player last used, for the hints.
    enum class device { keyboard, touch, controller };
    // Where the charge key holds its touch: right half, low, clear of the scenes' buttons
    // (engine pixels).
    static constexpr vec2 k_charge_touch{1180, 200};

    struct active_touch {
        int id = 0;
        vec2 began;             // engine pixels, as the game sees them
        vec2 at;                // engine pixels, as the game sees them
        bool mirrored = false;  // a finger of a left-handed player: the game sees x mirrored
        bool jump = false;      // a finger on the jump button: the game never sees it
    };

    // The player's touch layout. A jump button on the action side: a finger on it holds the
    // stick's vertical up, and the stick itself no longer jumps. Left-handed: the stick's half
    // is the right one and the action half the left; the game, which takes its right half as
    // the action half, sees the screen's fingers mirrored. Both only where the scene has a
    // stick (a scene's buttons are pressed where they stand).
    struct touch_layout {
        bool jump_button = false;
        bool left_handed = false;
    };
    void set_touch_layout(const touch_layout& l) { m_layout = l; }
    const touch_layout& layout() const { return m_layout; }
    // The jump button, in engine pixels: its centre on the action side, low, and its radius.
    static constexpr float k_jump_radius = 72;
    vec2 jump_centre() const {
        return {m_layout.left_handed ? 150.0f : k_logical_width - 150.0f, 150};
    }
    bool jump_held() const { return m_jump_finger >= 0; }
    // What the player has used since the window opened: the stick, the action half, the
    // jump button (the ghost controls fade each once used).
    struct used_parts {
        bool stick = false, action = false, jump = false;
    };
    const used_parts& used() const { return m_used; }

    // A button drawn larger than its own rectangle, so a finger can hit it (logical pixels).
    struct grown_button {
        SDL_FRect drawn, real;
    };

    // The window's size in the units of mouse positions (points).
    void set_window(float width, float height);
    // A phone: the mouse is a finger and the keys do not change the device the hints name.
    void set_touch_first(bool on);
    // A touch on a button's drawn area outside its own rectangle lands on the rectangle's
    // nearest point inside, so the game sees the press the player meant.
    void set_grown_buttons(std::vector<grown_button> buttons) { m_grown = std::move(buttons); }
    // The scene's on-screen joystick: on with its radius in screen pixels, or off.
    void set_joystick(bool enabled, float radius);

    // Key bindings: action ("left", "right", "jump", "strike", "charge") → SDL key name. The
    // bound keys reach the game as "left", "right", "up", "space"; the charge key holds a
    // touch at k_charge_touch while it is down. The arrow keys stay what they are.
    void set_bindings(const std::map<std::string, std::string>& controls);

    // One SDL event, as engine events appended to `out` in order.
    void handle(const SDL_Event& e, std::vector<input_event>& out);
    // Lets go of everything held (keys, touches, sticks), as when the game pauses.
    void release_all(std::vector<input_event>& out);

    const floating_joystick& joystick() const { return m_joystick; }
    bool joystick_enabled() const { return m_joystick_enabled; }
    const std::vector<active_touch>& touches() const { return m_touches; }
    device last_device() const { return m_device; }

    // Appends an event to a frame's batch, merging a touch's moves and the joystick's values,
    // so a fast mouse never queues more than one move per touch and frame.
    static void add(std::vector<input_event>& batch, input_event e);

private:
    using source = std::uint64_t;  // a key, or a controller's button

    void press(source s, const std::string& name, std::vector<input_event>& out);
    void release(source s, std::vector<input_event>& out);
    // `stick` is where the joystick sees the finger: `at` not clamped to the picture, so a
    // thumb on a phone's band beside the grid steers as well as one on the grid.
    int begin_touch(vec2 at, std::vector<input_event>& out) {
        return begin_touch(at, at, out, false);
    }
    // `finger`: a real finger or the mouse as one (the layout applies), not a key's touch.
    int begin_touch(vec2 at, vec2 stick, std::vector<input_event>& out, bool finger = true);
    void move_touch(int id, vec2 at, vec2 stick, std::vector<input_event>& out);
    void end_touch(int id, bool cancel, std::vector<input_event>& out);
    void send_joystick(std::vector<input_event>& out);
    vec2 window_to_engine(float x, float y) const;
    vec2 window_to_stick(float x, float y) const;

    bool m_touch_first = false;
    touch_layout m_layout;
    int m_jump_finger = -1;
    used_parts m_used;
    std::vector<grown_button> m_grown;
    letterbox m_box;
    float m_window_w = k_logical_width, m_window_h = k_logical_height;
    bool m_joystick_enabled = false;
    floating_joystick m_joystick;
    std::map<SDL_JoystickID, vec2> m_stick_raw;  // each controller's left stick, -1..1
    std::map<SDL_JoystickID, vec2> m_sticks;     // the same past the dead zone
    vec2 m_joystick_sent;

    std::map<SDL_Scancode, std::string> m_bound;  // bound key → the game's key name
    SDL_Scancode m_charge_key = SDL_SCANCODE_F;
    int m_charge_touch = -1;
    device m_device = device::keyboard;

    std::map<source, std::string> m_held;  // what each source pressed
    std::map<std::string, int> m_holders;  // how many sources hold each name
    std::vector<active_touch> m_touches;
    int m_mouse_touch = -1;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m_fingers;
};

}  // namespace kairon::frontend
