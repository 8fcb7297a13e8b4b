/*
 * Describes the enemy to the type builder, inherited fields first and then the methods through
 * `describe_methods`.
 */
#include "story/ostren.h"

namespace kairon::game {

void ostren::describe(type_builder<ostren>& t) {
    constexpr auto own = [](auto field) { return member_of<ostren>(field); };
    // No shot or fire point is listed, in keeping with `fire_points` 0 in the traits: `on_frame`
    // calls `shoot` only above 0.
    t.field("speed", own(&ostren::speed))
        .field("distance", own(&ostren::distance))
        .internal("movingRight", own(&ostren::movingRight))
        .internal("animator", own(&ostren::animator))
        .field("groundCheckostren", own(&ostren::groundCheck))
        .internal("audioSource1", own(&ostren::audioSource1))
        .internal("audioSource2", own(&ostren::audioSource2))
        .field("health", own(&ostren::health))
        .internal("gameManager", own(&ostren::gameManager))
        .field("explosao", own(&ostren::explosao));
    describe_methods(t);
}

}  // namespace kairon::game
