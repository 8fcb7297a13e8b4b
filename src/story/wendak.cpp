/*
 * Registers wendak's fields with the type builder, each string paired with a member, then leaves
 * the methods to describe_methods.
 */
#include "story/wendak.h"

namespace kairon::game {

void wendak::describe(type_builder<wendak>& t) {
    constexpr auto own = [](auto field) { return member_of<wendak>(field); };
    // The string is the registered name: groundCheck goes in as "groundCheckwendak", so renaming
    // the member leaves that key as it is.
    t.field("speed", own(&wendak::speed))
        .field("distance", own(&wendak::distance))
        .internal("movingRight", own(&wendak::movingRight))
        .internal("animator", own(&wendak::animator))
        .field("groundCheckwendak", own(&wendak::groundCheck))
        .field("explosao", own(&wendak::explosao))
        .internal("audioSource1", own(&wendak::audioSource1))
        .internal("audioSource2", own(&wendak::audioSource2))
        .field("health", own(&wendak::health))
        .internal("gameManager", own(&wendak::gameManager));
    describe_methods(t);
}

}  // namespace kairon::game
