// An audio source of an entity: one clip of the project's clip catalogue, played and stopped
// by index. The engine reports each play and stop to its observers (the trace, the front-end's
// mixer); it makes no sound itself.
#pragma once

#include <string>

namespace kairon {

class entity;

struct audio_desc {
    std::string clip;
    float volume = 1;  // 0..1
    bool loop = false;
};

class audio_source {
public:
    audio_source(entity& owner, int index, const audio_desc& desc)
        : m_owner(&owner), m_index(index), m_desc(&desc) {}

    void play();
    void stop();
    bool playing() const { return m_playing; }
    int index() const { return m_index; }
    const std::string& clip() const { return m_desc->clip; }
    float volume() const { return m_desc->volume; }
    bool loop() const { return m_desc->loop; }
    entity& owner() const { return *m_owner; }

private:
    entity* m_owner;
    int m_index;
    const audio_desc* m_desc;
    bool m_playing = false;
};

}  // namespace kairon
