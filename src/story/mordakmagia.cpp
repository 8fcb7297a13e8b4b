/*
 * Lists the shot's inherited fields by name for the type builder.
 */
#include "story/mordakmagia.h"

#include "story/family.h"

namespace kairon::game {

void mordakmagia::describe(type_builder<mordakmagia>& t) {
    // The pointers are typed on the base that declares the members, so `member_of` needs
    // `mordakmagia` spelled out.
    constexpr auto own = [](auto field) { return member_of<mordakmagia>(field); };
    t.field("speed", own(&mordakmagia::speed))
        .field("rb", own(&mordakmagia::rb))
        .field("damage", own(&mordakmagia::damage))
        .internal("animator", own(&mordakmagia::animator))
        .field("audio1", own(&mordakmagia::audio1))
        .field("audio2", own(&mordakmagia::audio2));
}

}  // namespace kairon::game
