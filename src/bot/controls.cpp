#include "bot/controls.h"

namespace kairon::bot {

namespace {
constexpr int k_finger = 7;  // the touch id of the bot's right-hand finger

void key(world& w, const char* name, bool down, double t) {
    input_event e;
    e.time = t;
    e.what = down ? input_event::kind::key_down : input_event::kind::key_up;
    e.key = name;
    w.feed().push(e);
}
}  // namespace

void input_driver::apply(world& w, const controls& want, double t) {
    if (want.left != m_held.left) key(w, "a", want.left, t);
    if (want.right != m_held.right) key(w, "d", want.right, t);
    if (want.jump != m_held.jump) key(w, "up", want.jump, t);
    if (want.fire != m_held.fire) key(w, "space", want.fire, t);
    if (want.hold != m_held.hold) {
        // Three quarters across and halfway up: well inside the right half, clear of the
        // banner at the top and of any button in a corner.
        input_event e;
        e.time = t;
        e.what = want.hold ? input_event::kind::touch_began : input_event::kind::touch_ended;
        e.id = k_finger;
        e.x = static_cast<float>(w.input().screen_width()) * 0.75f;
        e.y = static_cast<float>(w.input().screen_height()) * 0.5f;
        w.feed().push(e);
    }
    m_held = want;
}

}  // namespace kairon::bot
