/*
 * Play and stop set the flag first and then notify the world's observers, repeats included, so
 * observers read the new state.
 */
#include "engine/audio.h"

#include "engine/entity.h"
#include "engine/world.h"

namespace kairon {

void audio_source::play() {
    m_playing = true;
    m_owner->world().notify([&](world_observer& o) { o.on_sound(*m_owner, m_index, true); });
}

void audio_source::stop() {
    m_playing = false;
    m_owner->world().notify([&](world_observer& o) { o.on_sound(*m_owner, m_index, false); });
}

}  // namespace kairon
