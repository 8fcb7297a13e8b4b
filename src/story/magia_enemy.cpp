/*
 * Registers the shot's inherited fields under their own names; own() first converts each
 * base-member pointer into a pointer to a member of magia_enemy.
 */
#include "story/magia_enemy.h"

#include "story/family.h"

namespace kairon::game {

void magia_enemy::describe(type_builder<magia_enemy>& t) {
    constexpr auto own = [](auto field) { return member_of<magia_enemy>(field); };
    t.field("speed", own(&magia_enemy::speed))
        .field("rb", own(&magia_enemy::rb))
        .field("damage", own(&magia_enemy::damage))
        .field("audio1", own(&magia_enemy::audio1))
        .field("audio2", own(&magia_enemy::audio2));
}

}  // namespace kairon::game
