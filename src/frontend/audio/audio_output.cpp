#include "frontend/audio/audio_output.h"

#include <cmath>

#include "engine/entity.h"
#include "engine/world.h"
#include "frontend/audio/clip_bank.h"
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

std::uint64_t key_of(const entity& e) {
    return source_of(e, 0);
}

// The window's cues play on sources no entity has (entity ids stay far below bit 63).
mixer::source_id cue_source(cue c) {
    return mixer::k_window_source | static_cast<std::uint64_t>(c);
}

const std::vector<float> k_no_samples;

}  // namespace

audio_output::audio_output(const project& p) : audio_output(p, nullptr, {}, nullptr) {}

audio_output::audio_output(const project& p, const asset_source* source,
                           const std::vector<std::string>& tracks,
                           std::vector<std::string>* problems)
    : m_music(std::make_unique<music_player>(k_sample_rate)) {
    std::vector<std::string> bad;
    if (source)
        for (std::string& line : m_music->add_named(*source, tracks))
            bad.push_back(line + "; that music is not played");
    clip_bank clips = load_clips(p, source, bad);
    m_clip_index = std::move(clips.index);
    if (problems) *problems = std::move(bad);
    m_mixer = std::make_unique<mixer>(std::move(clips.samples), k_sample_rate);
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

const std::vector<float>& audio_output::clip_samples(std::string_view name) const {
    auto it = m_clip_index.find(name);
    return it == m_clip_index.end() ? k_no_samples : m_mixer->clip(it->second);
}

std::pair<float, float> audio_output::variation(float pitch_cents, float level_db) {
    auto next = [this] {  // xorshift32, within -1..1
        m_random ^= m_random << 13;
        m_random ^= m_random >> 17;
        m_random ^= m_random << 5;
        return static_cast<float>(m_random) / 2147483648.0f - 1.0f;
    };
    const float rate = std::exp2(next() * pitch_cents / 1200.0f);
    const float level = std::pow(10.0f, (next() - 1.0f) * level_db / 40.0f);  // never louder
    return {rate, level};
}

void audio_output::play_cue(cue c) {
    if (!m_device) return;
    auto it = m_clip_index.find(k_cue_clips[static_cast<std::size_t>(c)]);
    if (it == m_clip_index.end()) return;
    const bool stinger = c == cue::cleared || c == cue::defeated;
    // Stingers are music: they keep their pitch. The rest vary a little, like the effects.
    const auto [rate, level] = stinger ? std::pair{1.0f, 1.0f} : variation(40, 1.5f);
    m_mixer->play(cue_source(c), it->second, level, false, rate);
    if (stinger)
        m_music->duck_for(static_cast<float>(m_mixer->clip(it->second).size()) / k_sample_rate);
}

void audio_output::watch(const world& w) {
    bool cleared = false, defeated = false;
    for (const entity* e : w.entities()) {
        if (!e->active() || e->ui_text().empty()) continue;
        cleared = cleared || e->ui_text() == "Cleared";
        defeated = defeated || e->ui_text() == "Defeated";
    }
    if (cleared && !m_shown_cleared) play_cue(cue::cleared);
    if (defeated && !m_shown_defeated) play_cue(cue::defeated);
    m_shown_cleared = cleared;
    m_shown_defeated = defeated;
}

void audio_output::menu_seen(bool open, int depth, int selected) {
    if (!open) depth = 0;
    if (depth > 0 && m_menu_depth > 0) {  // a page was open already: the first look is silent
        if (depth != m_menu_depth)
            play_cue(cue::menu_confirm);
        else if (selected != m_menu_selected)
            play_cue(cue::menu_move);
    }
    m_menu_depth = depth;
    m_menu_selected = selected;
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
    // A loop holds its pitch: a change between its rounds would wobble.
    const auto [rate, level] = source->loop() ? std::pair{1.0f, 1.0f} : variation(60, 2.0f);
    m_mixer->play(s, it->second, source->volume() * level, source->loop(), rate);
}

void audio_output::on_anim(const entity& e, std::string_view state) {
    if (e.tag() != "Player") return;
    bool& jumping = m_jumping[key_of(e)];
    // Back on the ground: out of the jump into standing or running (a blow or a fall is not).
    if (jumping && state != "jump" && state != "hurt" && state != "dead") play_cue(cue::landing);
    jumping = state == "jump";
}

void audio_output::on_destroy(const entity& e) {
    m_jumping.erase(key_of(e));
    if (!m_device) return;
    for (std::size_t i = 0; i < e.audio_count(); ++i)
        m_mixer->stop(source_of(e, static_cast<int>(i)));
}

void audio_output::on_scene(std::string_view, int) {
    // The old scene's sources are gone with it; the new one opens with its cue.
    m_jumping.clear();
    if (!m_device) return;
    m_mixer->stop_all();
    play_cue(cue::scene_start);
}

}  // namespace kairon::frontend
