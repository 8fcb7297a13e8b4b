/*
 * Turns a member's launch row into motion, animation and sound once, at start; the velocity is not
 * set again here.
 */
#include "flow/shot.h"

#include "engine/physics.h"

namespace kairon::flow {

void shot::on_start() {
    const vec3 r = self().right();
    const float s = m_launch.direction * speed;
    rb->set_velocity({r.x * s, r.y * s});
    if (m_launch.state) {
        animator = self().animator();
        animator->play(m_launch.state);
    }
    log("disparou");
    // Taken before the play below, which goes through audio1.
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    if (m_launch.sound) audio1->play();
}

}  // namespace kairon::flow
