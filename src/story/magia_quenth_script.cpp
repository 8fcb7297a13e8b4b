/*
 * Lists the shot's fields by name for the type builder; the class declares none itself, so they
 * all come from its base.
 */
#include "story/magia_quenth_script.h"

#include "story/family.h"

namespace kairon::game {

void magia_quenth_script::describe(type_builder<magia_quenth_script>& t) {
    // A pointer to an inherited member has the base's type, so the derived class is named here
    // explicitly.
    constexpr auto own = [](auto field) { return member_of<magia_quenth_script>(field); };
    t.field("speed", own(&magia_quenth_script::speed))
        .field("rb", own(&magia_quenth_script::rb))
        .field("damage", own(&magia_quenth_script::damage))
        .internal("animator", own(&magia_quenth_script::animator))
        .field("audio1", own(&magia_quenth_script::audio1))
        .field("audio2", own(&magia_quenth_script::audio2));
}

}  // namespace kairon::game
