// Taking the parts an entity needs when it starts: its audio sources by index and the
// entities found by tag. A part that is not there throws the engine's missing-reference
// error naming the field that wanted it, so the start step stops right there, keeping what
// it already took.
#pragma once

#include <string>
#include <string_view>

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon::game {

// field = the entity's audio source `index`.
inline void take_audio(const entity& e, ref<audio_source>& field, std::size_t index) {
    if (index >= e.audio_count()) {
        const std::string what = "no audio source " + std::to_string(index) + " on \"" + e.name() + "\"";
        throw_missing(field.label(), what.c_str());
    }
    field = e.audio(index);
}

// field = the first active entity tagged `tag`.
inline void take_tagged(const world& w, ref<entity>& field, std::string_view tag) {
    field = w.find_with_tag(tag);
    if (!field) {
        const std::string what = "no active entity tagged \"" + std::string(tag) + "\"";
        throw_missing(field.label(), what.c_str());
    }
}

}  // namespace kairon::game
