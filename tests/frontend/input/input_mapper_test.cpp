#include "frontend/input/input_mapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_script.h"
#include "frontend/platform/settings.h"

namespace kairon::frontend {
namespace {

using kind = input_event::kind;

SDL_Event mouse_button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad_button(Uint32 type, Uint8 button, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = button;
    return e;
}

// The events as script lines without their time, easy to compare.
std::vector<std::string> lines(const std::vector<input_event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(format_input_event(e).substr(9));  // drop "0.000000 "
    return out;
}

using strings = std::vector<std::string>;

TEST(input_mapper, the_mouse_is_one_touch_in_engine_pixels_through_the_letterbox) {
    struct window_case {
        float w, h;
        int x, y;        // mouse, window points
        const char* at;  // engine pixels, origin bottom-left
    };
    const window_case cases[] = {
        {1280, 720, 100, 700, "100.000 20.000"},
        {1920, 1080, 960, 540, "640.000 360.000"},  // scaled up
        {1280, 1000, 0, 140, "0.000 720.000"},      // bars above and below
        {1280, 1000, 10, 5, "10.000 720.000"},      // on a bar: the picture's edge
        {2000, 720, 360, 0, "0.000 720.000"},       // bars left and right
    };
    for (const auto& c : cases) {
        input_mapper m;
        m.set_window(c.w, c.h);
        std::vector<input_event> out;
        m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, c.x, c.y), out);
        m.handle(mouse_button(SDL_MOUSEBUTTONUP, c.x, c.y), out);
        EXPECT_EQ(lines(out), (strings{std::string("touch began 0 ") + c.at,
                                       std::string("touch ended 0 ") + c.at}))
            << c.w << "x" << c.h;
    }
}

TEST(input_mapper, touches_are_never_counted_twice) {
    input_mapper m;
    m.set_window(1280, 720);
    std::vector<input_event> out;
    // SDL's mouse events made from a finger, and its finger events made from the mouse.
    m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), out);
    m.handle(mouse_motion(20, 20, SDL_TOUCH_MOUSEID), out);
    m.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), out);
    EXPECT_TRUE(out.empty());

    // A real finger and the real mouse: two touches, the lowest free ids.
    m.handle(finger(SDL_FINGERDOWN, 99, 0.75f, 0.5f), out);
    m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1000, 100), out);
    m.handle(mouse_motion(1010, 100), out);
    m.handle(finger(SDL_FINGERUP, 99, 0.75f, 0.5f), out);
    m.handle(finger(SDL_FINGERDOWN, 100, 0.8f, 0.25f), out);  // takes the freed id 0
    m.handle(mouse_motion(1010, 100), out);                   // no change, no event
    EXPECT_EQ(lines(out),
              (strings{"touch began 0 960.000 360.000", "touch began 1 1000.000 620.000",
                       "touch moved 1 1010.000 620.000", "touch ended 0 960.000 360.000",
                       "touch began 0 1024.000 540.000"}));
    EXPECT_EQ(m.touches().size(), 2u);
}

TEST(input_mapper, the_floating_joystick_follows_the_finger_that_landed_left) {
    input_mapper m;
    m.set_window(1280, 720);
    m.set_joystick(true, 100);
    std::vector<input_event> out;
    m.handle(finger(SDL_FINGERDOWN, 1, 0.75f, 0.5f), out);  // right half: a touch, no stick
    EXPECT_FALSE(m.joystick().held());
    m.handle(finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f), out);  // left half: centres here
    EXPECT_TRUE(m.joystick().held());
    m.handle(finger(SDL_FINGERDOWN, 3, 0.1f, 0.5f),
             out);  // a second finger on the left: just a touch
    out.clear();
    m.handle(finger(SDL_FINGERMOTION, 2, 0.25f + 50.0f / 1280, 0.5f - 50.0f / 720), out);
    m.handle(finger(SDL_FINGERMOTION, 3, 0.0f, 0.0f), out);
    EXPECT_EQ(lines(out), (strings{"touch moved 1 370.000 410.000", "joystick 0.500000 0.500000",
                                   "touch moved 2 0.000 720.000"}));
    out.clear();
    m.handle(finger(SDL_FINGERMOTION, 2, 0.9f, 0.5f),
             out);  // far right: the value stays within the circle
    EXPECT_EQ(lines(out).back(), "joystick 1.000000 0.000000");
    out.clear();
    m.handle(finger(SDL_FINGERUP, 2, 0.9f, 0.5f), out);
    EXPECT_EQ(lines(out),
              (strings{"touch ended 1 1152.000 360.000", "joystick 0.000000 0.000000"}));
    EXPECT_FALSE(m.joystick().held());

    input_mapper off;  // a scene without a joystick: touches only
    off.set_window(1280, 720);
    off.set_joystick(false, 100);
    out.clear();
    off.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f), out);
    off.handle(finger(SDL_FINGERMOTION, 1, 0.2f, 0.5f), out);
    EXPECT_EQ(out.size(), 2u);
}

TEST(input_mapper, keys_and_buttons_hold_names_once) {
    input_mapper m;
    std::vector<input_event> out;
    m.handle(key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D), out);
    m.handle(key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D, 1), out);  // auto-repeat
    m.handle(key(SDL_KEYUP, SDLK_d, SDL_SCANCODE_D), out);  // a tap between two frames: both kept
    m.handle(key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A), out);  // never pressed
    // The arrow key and the controller's A both hold "up": it lifts with the last of them.
    m.handle(key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP), out);
    m.handle(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), out);
    m.handle(key(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP), out);
    m.handle(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), out);
    m.handle(pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), out);
    EXPECT_EQ(lines(out),
              (strings{"key down d", "key up d", "key down up", "key down space", "key up up"}));

    // A controller that goes away lets go of what it held.
    out.clear();
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 3;
    m.handle(gone, out);
    EXPECT_EQ(lines(out), (strings{"key up space"}));
}

TEST(input_mapper, the_left_stick_is_the_joystick_past_its_dead_zone) {
    input_mapper m;
    std::vector<input_event> out;
    auto axis = [&](Uint8 which_axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = which_axis;
        e.caxis.value = value;
        m.handle(e, out);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // within the dead zone: nothing
    EXPECT_TRUE(out.empty());
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick is not the joystick
    EXPECT_EQ(lines(out), (strings{"joystick 1.000000 0.000000"}));
    out.clear();
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up: SDL's y grows downwards
    EXPECT_EQ(lines(out), (strings{"joystick 0.000000 1.000000"}));
}

TEST(input_mapper, a_batch_keeps_one_move_per_touch_and_one_joystick_value) {
    input_mapper m;
    m.set_window(1280, 720);
    m.set_joystick(true, 100);
    std::vector<input_event> batch;
    m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1000, 100), batch);
    m.handle(finger(SDL_FINGERDOWN, 5, 0.1f, 0.5f), batch);
    for (int i = 1; i <= 20; ++i) {
        m.handle(mouse_motion(1000 + i, 100), batch);
        m.handle(finger(SDL_FINGERMOTION, 5, 0.1f + i / 1280.0f, 0.5f), batch);
    }
    m.handle(mouse_button(SDL_MOUSEBUTTONUP, 1020, 100), batch);
    EXPECT_EQ(lines(batch),
              (strings{"touch began 0 1000.000 620.000", "touch began 1 128.000 360.000",
                       "touch moved 0 1020.000 620.000", "touch moved 1 148.000 360.000",
                       "joystick 0.200000 0.000000", "touch ended 0 1020.000 620.000"}));
}

TEST(input_mapper, release_all_lets_go_of_everything) {
    input_mapper m;
    m.set_window(1280, 720);
    m.set_joystick(true, 100);
    std::vector<input_event> out;
    m.handle(key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT), out);
    m.handle(finger(SDL_FINGERDOWN, 5, 0.1f, 0.5f), out);
    m.handle(finger(SDL_FINGERMOTION, 5, 0.2f, 0.5f), out);
    m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1000, 100), out);
    out.clear();
    m.release_all(out);
    EXPECT_EQ(lines(out),
              (strings{"key up left", "touch canceled 0 256.000 360.000",
                       "joystick 0.000000 0.000000", "touch canceled 1 1000.000 620.000"}));
    out.clear();
    m.handle(mouse_button(SDL_MOUSEBUTTONUP, 1000, 100), out);  // the old press's release: nothing
    m.handle(finger(SDL_FINGERUP, 5, 0.2f, 0.5f), out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

TEST(input_mapper,
     bound_keys_reach_the_game_as_its_keys_and_the_charge_key_holds_a_right_half_touch) {
    input_mapper m;
    m.set_bindings(settings::default_controls());
    std::vector<input_event> out;
    m.handle(key(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W), out);
    m.handle(key(SDL_KEYDOWN, SDLK_UP, SDL_SCANCODE_UP), out);  // the arrow is jump too, held once
    m.handle(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), out);    // A already is "a"
    m.handle(key(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F), out);
    m.handle(key(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F, 1), out);  // a repeat adds nothing
    m.handle(key(SDL_KEYUP, SDLK_f, SDL_SCANCODE_F), out);
    m.handle(key(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W), out);
    m.handle(key(SDL_KEYUP, SDLK_UP, SDL_SCANCODE_UP), out);
    EXPECT_EQ(lines(out), (strings{"key down up", "key down a", "touch began 0 1180.000 200.000",
                                   "touch ended 0 1180.000 200.000", "key up up"}));

    // Rebound: W is itself again, K jumps and L charges.
    auto controls = settings::default_controls();
    controls["jump"] = "K";
    controls["charge"] = "L";
    m.set_bindings(controls);
    out.clear();
    m.handle(key(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W), out);
    m.handle(key(SDL_KEYDOWN, SDLK_k, SDL_SCANCODE_K), out);
    m.handle(key(SDL_KEYDOWN, SDLK_f, SDL_SCANCODE_F), out);
    m.handle(key(SDL_KEYDOWN, SDLK_l, SDL_SCANCODE_L), out);
    m.release_all(out);  // a pause lets go of the charge touch too
    EXPECT_EQ(lines(out), (strings{"key down w", "key down up", "key down f",
                                   "touch began 0 1180.000 200.000", "key up a", "key up f",
                                   "key up up", "key up w", "touch canceled 0 1180.000 200.000"}));
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

// A button drawn larger than its rectangle (a finger's size on a phone): a touch on the
// drawn part lands just inside the rectangle, so the game presses it; elsewhere touches are
// where they were. The button: 200x40 at (100, 300), drawn 84 tall.
TEST(input_mapper, a_touch_on_a_grown_button_lands_on_the_button) {
    const struct {
        const char* what;
        int x, y;  // logical pixels (window 1280x720)
        const char* at;
    } rows[] = {
        {"inside the button", 150, 320, "150.000 400.000"},
        {"above it, on what is drawn", 150, 280, "150.000 419.000"},
        {"below it, on what is drawn", 299, 361, "299.000 381.000"},
        {"beyond what is drawn", 150, 250, "150.000 470.000"},
        {"beside it", 320, 320, "320.000 400.000"},
    };
    for (const auto& r : rows) {
        input_mapper m;
        m.set_window(1280, 720);
        m.set_grown_buttons({{{100, 278, 200, 84}, {100, 300, 200, 40}}});
        std::vector<input_event> out;
        m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, r.x, r.y), out);
        m.handle(mouse_button(SDL_MOUSEBUTTONUP, r.x, r.y), out);
        EXPECT_EQ(lines(out), (strings{std::string("touch began 0 ") + r.at,
                                       std::string("touch ended 0 ") + r.at}))
            << r.what;
    }
}

// On a phone the mouse is a finger: the hints name touches, and keys do not change that.
TEST(input_mapper, touch_first_the_device_stays_touch) {
    input_mapper m;
    m.set_touch_first(true);
    std::vector<input_event> out;
    EXPECT_EQ(m.last_device(), input_mapper::device::touch);
    m.handle(key(SDL_KEYDOWN, SDLK_d, SDL_SCANCODE_D), out);
    m.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10), out);
    EXPECT_EQ(m.last_device(), input_mapper::device::touch);
    m.handle(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), out);
    EXPECT_EQ(m.last_device(), input_mapper::device::controller);
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

// On a 20:9 phone the grid has a band of world on each side: a thumb landing on the left band
// steers from where it landed, though the game sees the touch at the grid's edge.
TEST(input_mapper, a_thumb_on_the_band_beside_the_grid_steers) {
    input_mapper m;
    m.set_window(2400, 1080);  // the grid: 1920 wide from 240, 1.5 pixels a grid pixel
    m.set_joystick(true, 90);
    std::vector<input_event> out;
    m.handle(finger(SDL_FINGERDOWN, 1, 90.0f / 2400, 0.8f), out);
    m.handle(finger(SDL_FINGERMOTION, 1, 180.0f / 2400, 0.8f), out);
    EXPECT_EQ(lines(out), (strings{"touch began 0 0.000 144.000", "joystick 0.666667 0.000000"}));
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

// The touch layout: left-handed, the stick takes the right half and the game sees the fingers
// mirrored (its right half, the action half, under the player's left thumb); with a jump
// button, a finger on it holds the stick up and never reaches the game, and the stick steers
// only.
TEST(input_mapper, the_touch_layout_swaps_the_sides_and_gives_jumping_its_own_button) {
    struct layout_case {
        const char* what;
        input_mapper::touch_layout layout;
        float x, y;  // one finger down, as a fraction of the window
        float up;    // then moved up by this fraction
        strings expected;
        bool stick;  // the stick took it
    };
    const layout_case cases[] = {
        {"right-handed, left half: the stick",
         {},
         0.25f,
         0.5f,
         0,
         {"touch began 0 320.000 360.000"},
         true},
        {"left-handed, left half: an action touch on the game's right half",
         {false, true},
         0.25f,
         0.5f,
         0,
         {"touch began 0 960.000 360.000"},
         false},
        {"left-handed, right half: the stick, the game sees it on its left",
         {false, true},
         0.75f,
         0.5f,
         0,
         {"touch began 0 320.000 360.000"},
         true},
        {"left-handed, on the centre line: one side only",
         {false, true},
         0.5f,
         0.5f,
         0,
         {"touch began 0 640.000 360.000"},
         true},
        {"the stick pushed up jumps",
         {},
         0.25f,
         0.5f,
         0.1f,
         {"touch began 0 320.000 360.000", "touch moved 0 320.000 432.000",
          "joystick 0.000000 0.720000"},
         true},
        {"with a jump button the stick only steers",
         {true, false},
         0.25f,
         0.5f,
         0.1f,
         {"touch began 0 320.000 360.000", "touch moved 0 320.000 432.000"},
         true},
        {"a finger on the jump button holds the stick up, out of the game's sight",
         {true, false},
         1130.0f / 1280,
         (720.0f - 150) / 720,
         0,
         {"joystick 0.000000 1.000000"},
         false},
        {"left-handed, the jump button is on the left",
         {true, true},
         150.0f / 1280,
         (720.0f - 150) / 720,
         0,
         {"joystick 0.000000 1.000000"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        input_mapper m;
        m.set_window(1280, 720);
        m.set_joystick(true, 100);
        m.set_touch_layout(c.layout);
        std::vector<input_event> out;
        m.handle(finger(SDL_FINGERDOWN, 1, c.x, c.y), out);
        if (c.up > 0) m.handle(finger(SDL_FINGERMOTION, 1, c.x, c.y - c.up), out);
        EXPECT_EQ(lines(out), c.expected);
        EXPECT_EQ(m.joystick().held(), c.stick);
        out.clear();
        m.handle(finger(SDL_FINGERUP, 1, c.x, c.y - c.up), out);
        if (m.layout().jump_button && !c.stick) {
            EXPECT_EQ(lines(out), (strings{"joystick 0.000000 0.000000"}));
        }
    }
}

}  // namespace
}  // namespace kairon::frontend
