/*
 * Describes zorbo to the type builder: fields first, by registered name and member pointer, then
 * methods through describe_methods.
 */
#include "story/zorbo.h"

namespace kairon::game {

void zorbo::describe(type_builder<zorbo>& t) {
    // zorbo declares none of these members itself, so &zorbo::speed has the type of a base-class
    // member pointer; own passes each through member_of<zorbo>.
    constexpr auto own = [](auto field) { return member_of<zorbo>(field); };
    t.field("speed", own(&zorbo::speed))
        .field("distance", own(&zorbo::distance))
        .internal("movingRight", own(&zorbo::movingRight))
        .internal("animator", own(&zorbo::animator))
        .field("groundCheckzorbo", own(&zorbo::groundCheck))
        .internal("audioSource1", own(&zorbo::audioSource1))
        .internal("audioSource2", own(&zorbo::audioSource2))
        .field("health", own(&zorbo::health))
        .internal("gameManager", own(&zorbo::gameManager))
        .field("explosao", own(&zorbo::explosao));
    describe_methods(t);
}

}  // namespace kairon::game
