#include "story/ostrel.h"

namespace kairon::game {

void ostrel::describe(type_builder<ostrel>& t) {
    constexpr auto own = [](auto field) { return member_of<ostrel>(field); };
    t.field("speed", own(&ostrel::speed))
        .field("distance", own(&ostrel::distance))
        .internal("movingRight", own(&ostrel::movingRight))
        .internal("animator", own(&ostrel::animator))
        .field("groundCheckostrel", own(&ostrel::groundCheck))
        .field("explosao", own(&ostrel::explosao))
        .internal("audioSource1", own(&ostrel::audioSource1))
        .internal("audioSource2", own(&ostrel::audioSource2))
        .field("health", own(&ostrel::health))
        .internal("gameManager", own(&ostrel::gameManager));
    describe_methods(t);
    t.method("startDeath", &ostrel::begin_death)
        .method("deathSound", &ostrel::deathSound)
        .method("gotPunch", &ostrel::gotPunch);
}

sequence ostrel::startDeath() {
    co_await wait(2.0f);
    audioSource2->play();  // filled by the first hit; before one, the sequence stops here
    fresh_animator().play("dead");
}

}  // namespace kairon::game
