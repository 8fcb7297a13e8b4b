/*
 * Registers halvex's fields, then its methods through describe_methods(). The fields are all
 * inherited, since the class itself declares only its traits row. Four go in under longer names:
 * groundCheck as "groundCheckhalvex", and position1 to position3 as "halvexPosition1" to
 * "halvexPosition3".
 */
#include "story/halvex.h"

namespace kairon::game {

void halvex::describe(type_builder<halvex>& t) {
    // The parameter is generic, so one lambda converts base-member pointers whatever the field's
    // type.
    constexpr auto own = [](auto field) { return member_of<halvex>(field); };
    t.field("speed", own(&halvex::speed))
        .field("distance", own(&halvex::distance))
        .internal("isMoving", own(&halvex::isMoving))
        .internal("movingLeft", own(&halvex::movingLeft))
        .internal("animator", own(&halvex::animator))
        .field("groundCheckhalvex", own(&halvex::groundCheck))
        .field("halvexPosition1", own(&halvex::position1))
        .field("halvexPosition2", own(&halvex::position2))
        .field("halvexPosition3", own(&halvex::position3))
        .field("explosao", own(&halvex::explosao))
        .field("magia_mordak_script", own(&halvex::magia_mordak_script))
        .field("firePoint", own(&halvex::firePoint))
        .internal("audioSource1", own(&halvex::audioSource1))
        .internal("audioSource2", own(&halvex::audioSource2))
        .field("health", own(&halvex::health))
        .internal("isDamage", own(&halvex::isDamage))
        .internal("gameManager", own(&halvex::gameManager));
    describe_methods(t);
}

}  // namespace kairon::game
