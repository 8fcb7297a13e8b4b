/*
 * Registers doctor's fields, then its methods through describe_methods(). Some names differ from
 * the members: groundCheck goes in as "groundCheckdoc" and firePoint as "firePoint1".
 */
#include "story/doctor.h"

namespace kairon::game {

void doctor::describe(type_builder<doctor>& t) {
    // &doctor::speed has the type of a pointer into the base that declares it; own() converts it
    // to a pointer to a member of doctor.
    constexpr auto own = [](auto field) { return member_of<doctor>(field); };
    t.field("speed", own(&doctor::speed))
        .field("distance", own(&doctor::distance))
        .internal("movingRight", own(&doctor::movingRight))
        .internal("animator", own(&doctor::animator))
        .field("groundCheckdoc", own(&doctor::groundCheck))
        .field("explosao", own(&doctor::explosao))
        .field("magia", own(&doctor::magia))
        .field("firePoint1", own(&doctor::firePoint))
        .field("firePoint2", own(&doctor::firePoint2))
        .internal("audioSource1", own(&doctor::audioSource1))
        .internal("audioSource2", own(&doctor::audioSource2))
        .field("health", own(&doctor::health))
        .internal("gameManager", own(&doctor::gameManager));
    describe_methods(t);
}

}  // namespace kairon::game
