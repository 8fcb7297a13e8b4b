/*
 * Describes the enemy to the type builder: first the fields it inherits through `teleport_enemy`,
 * each under a string name, then the methods, through `describe_methods` on the same builder.
 */
#include "story/mordak.h"

namespace kairon::game {

void mordak::describe(type_builder<mordak>& t) {
    constexpr auto own = [](auto field) { return member_of<mordak>(field); };
    // The string and the member can differ: "groundCheckmordak" stands for `groundCheck` and
    // "mordakPosition1" for `position1`. Renaming a member leaves its string as it is.
    t.field("speed", own(&mordak::speed))
        .field("distance", own(&mordak::distance))
        .internal("isMoving", own(&mordak::isMoving))
        .internal("movingLeft", own(&mordak::movingLeft))
        .internal("animator", own(&mordak::animator))
        .field("groundCheckmordak", own(&mordak::groundCheck))
        .field("mordakPosition1", own(&mordak::position1))
        .field("mordakPosition2", own(&mordak::position2))
        .field("mordakPosition3", own(&mordak::position3))
        .field("explosao", own(&mordak::explosao))
        .field("magia_mordak_script", own(&mordak::magia_mordak_script))
        .field("firePoint", own(&mordak::firePoint))
        .internal("audioSource1", own(&mordak::audioSource1))
        .internal("audioSource2", own(&mordak::audioSource2))
        .field("health", own(&mordak::health))
        .internal("isDamage", own(&mordak::isDamage))
        .internal("gameManager", own(&mordak::gameManager));
    describe_methods(t);
}

}  // namespace kairon::game
