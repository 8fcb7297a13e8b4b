/*
 * Lists the shot's inherited fields by name for the type builder.
 */
#include "story/magia_quenth.h"

#include "story/family.h"

namespace kairon::game {

void magia_quenth::describe(type_builder<magia_quenth>& t) {
    // `&magia_quenth::speed` has the type of the base that declares `speed`, so `member_of` is
    // given the derived class.
    constexpr auto own = [](auto field) { return member_of<magia_quenth>(field); };
    t.field("speed", own(&magia_quenth::speed))
        .field("rb", own(&magia_quenth::rb))
        .field("damage", own(&magia_quenth::damage))
        .internal("animator", own(&magia_quenth::animator))
        .field("audio1", own(&magia_quenth::audio1))
        .field("audio2", own(&magia_quenth::audio2));
}

}  // namespace kairon::game
