/*
 * Describes the shooter to the type builder, inherited fields first and then the methods through
 * `describe_methods`.
 */
#include "story/quenth.h"

namespace kairon::game {

void quenth::describe(type_builder<quenth>& t) {
    constexpr auto own = [](auto field) { return member_of<quenth>(field); };
    // "magia_quenth_script" is a field name here, standing for the inherited `magia` template; the
    // shot class of the same name is a separate type. "groundCheckquenth" likewise stands for
    // `groundCheck`.
    t.field("speed", own(&quenth::speed))
        .field("distance", own(&quenth::distance))
        .internal("movingRight", own(&quenth::movingRight))
        .internal("animator", own(&quenth::animator))
        .field("magia_quenth_script", own(&quenth::magia))
        .field("firePoint", own(&quenth::firePoint))
        .field("groundCheckquenth", own(&quenth::groundCheck))
        .internal("audioSource1", own(&quenth::audioSource1))
        .internal("audioSource2", own(&quenth::audioSource2))
        .field("health", own(&quenth::health))
        .internal("gameManager", own(&quenth::gameManager))
        .field("explosao", own(&quenth::explosao));
    describe_methods(t);
}

}  // namespace kairon::game
