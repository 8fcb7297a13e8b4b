// Taking the entities a behaviour needs when it starts, found by tag (audio sources are taken
// with the engine's take_audio). One that is not there throws the engine's missing-reference
// error naming the field that wanted it, so the start step stops right there, keeping what
// it already took.
#pragma once

#include <string>
#include <string_view>

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon::super {

// field = the first active entity tagged `tag`.
inline void take_tagged(const world& w, ref<entity>& field, std::string_view tag) {
    field = w.find_with_tag(tag);
    if (!field) {
        const std::string what = "no active entity tagged \"" + std::string(tag) + "\"";
        throw_missing(field.label(), what.c_str());
    }
}

}  // namespace kairon::super
