/*
 * Registers five inherited fields for magia_nesmir. The class declares none of them itself, so
 * each pointer passes through member_of before the builder gets it.
 */
#include "story/magia_nesmir.h"

#include "story/family.h"

namespace kairon::game {

void magia_nesmir::describe(type_builder<magia_nesmir>& t) {
    constexpr auto own = [](auto field) { return member_of<magia_nesmir>(field); };
    t.field("speed", own(&magia_nesmir::speed))
        .field("rb", own(&magia_nesmir::rb))
        .field("damage", own(&magia_nesmir::damage))
        .field("audio1", own(&magia_nesmir::audio1))
        .field("audio2", own(&magia_nesmir::audio2));
}

}  // namespace kairon::game
