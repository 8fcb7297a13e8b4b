/*
 * Turns keyboard input into velocity and animation once a frame. on_start() fetches the animator
 * and body that on_frame() uses, so it must run first. The ground test comes before the key tests
 * because the run and idle animations and the jump depend on its result.
 */
#include "story/controller.h"

#include "engine/world.h"

namespace kairon::story {

void controller::describe(type_builder<controller>& t) {
    t.field("speed", &controller::speed)
        .field("jump", &controller::jump)
        .internal("animator", &controller::animator)
        .internal("rb2d", &controller::rb2d)
        .internal("isGrounded", &controller::isGrounded)
        .field("groundCheck", &controller::groundCheck);
}

void controller::on_start() {
    animator = self().animator();
    rb2d = self().body();
}

void controller::on_frame() {
    const input_state& in = world().input();
    const vec3 from = self().position(), to = groundCheck->position();
    // No "Platform" layer gives -1, and the mask then selects layer 31 alone.
    const std::uint32_t ground = layer_mask(world().layer("Platform"));
    isGrounded = world().line_cast({from.x, from.y}, {to.x, to.y}, ground).has_value();
    if (!isGrounded) animator->play("air");

    if (in.key("d") || in.key("right")) {
        // Only x is replaced; keeping y lets a jump or fall go on while running.
        rb2d->set_velocity({speed, rb2d->velocity().y});
        if (isGrounded) animator->play("run");
    } else if (in.key("a") || in.key("left")) {
        rb2d->set_velocity({-speed, rb2d->velocity().y});
        if (isGrounded) animator->play("run");
    } else {
        if (isGrounded) animator->play("idle");
        rb2d->set_velocity({0, rb2d->velocity().y});
    }

    if (in.key("space") && isGrounded) {
        // Comes after the branches above, so x is already this frame's and a running jump keeps
        // its speed.
        rb2d->set_velocity({rb2d->velocity().x, jump});
        animator->play("jump");
    }
}

}  // namespace kairon::story
