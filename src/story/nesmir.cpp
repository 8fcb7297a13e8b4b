/*
 * Describes the shooter to the type builder, inherited fields first and then the methods through
 * `describe_methods`.
 */
#include "story/nesmir.h"

namespace kairon::game {

void nesmir::describe(type_builder<nesmir>& t) {
    constexpr auto own = [](auto field) { return member_of<nesmir>(field); };
    // Two strings carry the enemy's own name while the members are the family's: "magia_nesmir" is
    // `magia`, the template `shoot` instantiates, and "groundChecknesmir" is `groundCheck`.
    t.field("speed", own(&nesmir::speed))
        .field("distance", own(&nesmir::distance))
        .internal("movingRight", own(&nesmir::movingRight))
        .internal("animator", own(&nesmir::animator))
        .field("magia_nesmir", own(&nesmir::magia))
        .field("firePoint", own(&nesmir::firePoint))
        .field("groundChecknesmir", own(&nesmir::groundCheck))
        .internal("audioSource1", own(&nesmir::audioSource1))
        .internal("audioSource2", own(&nesmir::audioSource2))
        .field("health", own(&nesmir::health))
        .internal("gameManager", own(&nesmir::gameManager))
        .field("explosao", own(&nesmir::explosao));
    describe_methods(t);
}

}  // namespace kairon::game
