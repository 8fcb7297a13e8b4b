/*
 * Describes the shooter to the type builder, inherited fields first and then the methods through
 * `describe_methods`.
 */
#include "story/ostrix.h"

namespace kairon::game {

void ostrix::describe(type_builder<ostrix>& t) {
    constexpr auto own = [](auto field) { return member_of<ostrix>(field); };
    // "groundCheckostrix" is the family's `groundCheck`, which serves twice: as the origin of the
    // ground probe and as the place where `Die` leaves the explosion.
    t.field("speed", own(&ostrix::speed))
        .field("distance", own(&ostrix::distance))
        .internal("movingRight", own(&ostrix::movingRight))
        .internal("animator", own(&ostrix::animator))
        .field("groundCheckostrix", own(&ostrix::groundCheck))
        .field("explosao", own(&ostrix::explosao))
        .field("magia", own(&ostrix::magia))
        .field("firePoint", own(&ostrix::firePoint))
        .internal("audioSource1", own(&ostrix::audioSource1))
        .internal("audioSource2", own(&ostrix::audioSource2))
        .field("health", own(&ostrix::health))
        .internal("gameManager", own(&ostrix::gameManager));
    describe_methods(t);
}

}  // namespace kairon::game
