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
    if (index >= e.audio_count())
        throw_missing(field.label(), ("no audio source " + std::to_string(index) + " on \"" + e.name() + "\"").c_str());
    field = e.audio(index);
}

// field = the first active entity tagged `tag`.
inline void take_tagged(const world& w, ref<entity>& field, std::string_view tag) {
    field = w.find_with_tag(tag);
    if (!field) throw_missing(field.label(), ("no active entity tagged \"" + std::string(tag) + "\"").c_str());
}

}  // namespace kairon::game
