#include "frontend/audio/audio_output.h"

#include "engine/entity.h"
#include "frontend/audio/synth.h"
#include "frontend/platform/quiet_stderr.h"

namespace kairon::frontend {
namespace {

// One audio source of one entity; the generation keeps a reused slot from stopping a sound
// of the entity that held it before.
mixer::source_id source_of(const entity& e, int index) {
    const entity_id id = e.id();
    return (static_cast<std::uint64_t>(id.index) << 40) ^
           (static_cast<std::uint64_t>(id.generation) << 12) ^
           static_cast<std::uint64_t>(index & 0xfff);
}

}  // namespace

audio_output::audio_output(const project& p) : audio_output(p, nullptr, {}, nullptr) {}

audio_output::audio_output(const project& p, const asset_source* source,
                           const std::vector<std::string>& tracks,
                           std::vector<std::string>* problems)
    : m_music(std::make_unique<music_player>(k_sample_rate)) {
    if (source) {
        auto bad = m_music->add_named(*source, tracks);
        if (problems) *problems = std::move(bad);
    }
    std::vector<std::vector<float>> clips;
    for (const auto& [name, desc] : p.clips) {
        m_clip_index[name] = static_cast<int>(clips.size());
        clip_desc named = desc;
        named.name = name;
        clips.push_back(synthesise(named, k_sample_rate));
    }
    m_mixer = std::make_unique<mixer>(std::move(clips), k_sample_rate);
    m_mixer->set_music(m_music.get());

    // The device probe's own diagnostics stay off the console: SDL's error string says it all
    // in one line, which the session prints.
    quiet_stderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_problem = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = k_sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: short enough for a hit to land with its picture
    want.callback = &audio_output::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        m_problem = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(m_device, 0);
}

audio_output::~audio_output() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);  // waits for the callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void audio_output::callback(void* self, Uint8* stream, int bytes) {
    auto* me = static_cast<audio_output*>(self);
    me->m_mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void audio_output::set_suspended(bool s) {
    if (m_device) SDL_PauseAudioDevice(m_device, s ? 1 : 0);
}

void audio_output::toggle_mute() {
    m_mixer->set_muted(!m_mixer->muted());
}

void audio_output::on_sound(const entity& e, int index, bool play) {
    if (!m_device) return;
    const mixer::source_id s = source_of(e, index);
    if (!play) {
        m_mixer->stop(s);
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= e.audio_count()) return;
    const auto source = e.audio(static_cast<std::size_t>(index));
    auto it = m_clip_index.find(source->clip());
    if (it == m_clip_index.end()) return;
    m_mixer->play(s, it->second, source->volume(), source->loop());
}

void audio_output::on_destroy(const entity& e) {
    if (!m_device) return;
    for (std::size_t i = 0; i < e.audio_count(); ++i)
        m_mixer->stop(source_of(e, static_cast<int>(i)));
}

void audio_output::on_scene(std::string_view, int) {
    // The old scene's sources are gone with it.
    if (m_device) m_mixer->stop_all();
}

}  // namespace kairon::frontend
