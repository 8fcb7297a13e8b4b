// The game's sound on the desktop: listens to the world's sound events and plays each audio
// source's clip, synthesised from the project's clip catalogue, through the mixer, over the
// music (the modules in the assets' music folder that the scenes name). Without an audio device the
// game plays silently. M mutes and unmutes both.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/observer.h"
#include "engine/project.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/music.h"

namespace kairon::frontend {

class audio_output : public world_observer {
public:
    // Synthesises every clip and opens the default device; `ok()` says whether it opened.
    explicit audio_output(const project& p);
    // The music's tracks, music/NAME.mod for each name, load from `source`; `problems` gets a
    // line for each that fails.
    audio_output(const project& p, const asset_source* source,
                 const std::vector<std::string>& tracks, std::vector<std::string>* problems);
    ~audio_output() override;
    audio_output(const audio_output&) = delete;
    audio_output& operator=(const audio_output&) = delete;

    bool ok() const { return m_device != 0; }
    const std::string& problem() const { return m_problem; }
    void toggle_mute();
    // Stops the device's callback altogether (the app in the background) and starts it again.
    void set_suspended(bool s);
    // The device is open and its callback runs.
    bool playing() const {
        return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING;
    }
    bool muted() const { return m_mixer && m_mixer->muted(); }
    void set_effects_volume(float v) { m_mixer->set_effects_volume(v); }
    void set_music_volume(float v) { m_music->set_volume(v); }
    void set_ducked(bool d) { m_music->set_ducked(d); }
    // The loop to play (a scene's "music"); empty: silence.
    void play_music(std::string_view track) { m_music->play(track); }
    const music_player& music() const { return *m_music; }

    void on_sound(const entity& e, int index, bool play) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;

private:
    static void callback(void* self, Uint8* stream, int bytes);

    std::map<std::string, int, std::less<>> m_clip_index;
    std::unique_ptr<music_player> m_music;
    std::unique_ptr<mixer> m_mixer;
    SDL_AudioDeviceID m_device = 0;
    std::string m_problem;
};

}  // namespace kairon::frontend
