// The game's sound on the desktop: listens to the world's sound events and plays each audio
// source's clip through the mixer, over the music (the modules in the assets' music folder that
// the scenes name). A clip that names a file plays that file (Ogg Vorbis, read through the asset
// source); one whose file is missing or damaged is silent, with a line saying so; without an
// asset source every clip is synthesised from its numbers. Each play varies a little in pitch
// and level, so a repeated blow never sounds like a copy. Without an audio device the game
// plays silently. M mutes and unmutes both.
//
// The window's own cues: landing (a fighter leaving its "jump" state for another, from the
// world's animation events) and a scene's start are heard from the world itself; the menus
// call `play_cue` for a move and a confirm; `watch` sees "Cleared" and "Defeated" shown and
// plays their stingers, the music dipping under them.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/observer.h"
#include "engine/project.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/music.h"
#include "frontend/platform/settings.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

// The window's cues, each a clip of the catalogue under its name.
enum class cue : std::uint8_t { menu_move, menu_confirm, landing, scene_start, cleared, defeated };
constexpr std::array<const char*, 6> k_cue_clips{"ui_move",     "ui_confirm", "land",
                                                 "scene_start", "cleared",    "defeated"};

class audio_output : public world_observer {
public:
    // Synthesises every clip and opens the default device; `ok()` says whether it opened.
    explicit audio_output(const project& p);
    // Clips with a file decode from `source`; the music's tracks, music/NAME.mod for each name,
    // load from it too. `problems` gets a line for each file that fails.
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
    // Both volumes as the player set them; nothing without a device.
    void take_volumes(const settings& s) {
        if (!ok()) return;
        set_effects_volume(s.effects_volume);
        set_music_volume(s.music_volume);
    }
    void set_ducked(bool d) { m_music->set_ducked(d); }
    // The loop to play (a scene's "music"); empty: silence.
    void play_music(std::string_view track) { m_music->play(track); }
    const music_player& music() const { return *m_music; }

    // One of the window's cues; a stinger dips the music while it sounds.
    void play_cue(cue c);
    // Once a frame: plays "Cleared" or "Defeated" the frame either appears on the HUD.
    void watch(const world& w);
    // Once an update, the menu as it stands: a move when its cursor moves on a page, a confirm
    // when a page opens over it or closes back to one.
    void menu_seen(bool open, int depth, int selected);

    // The samples a clip plays (empty: silent or unknown), for tests and the report.
    const std::vector<float>& clip_samples(std::string_view name) const;

    void on_sound(const entity& e, int index, bool play) override;
    void on_anim(const entity& e, std::string_view state) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;

private:
    static void callback(void* self, Uint8* stream, int bytes);
    // A small spread of pitch (rate) and level for one play.
    std::pair<float, float> variation(float pitch_cents, float level_db);

    std::map<std::string, int, std::less<>> m_clip_index;
    std::unique_ptr<music_player> m_music;
    std::unique_ptr<mixer> m_mixer;
    SDL_AudioDeviceID m_device = 0;
    std::string m_problem;
    std::uint32_t m_random = 0x9e3779b9u;     // the window's own: the game's random is untouched
    std::map<std::uint64_t, bool> m_jumping;  // by entity: its last state was "jump"
    bool m_shown_cleared = false, m_shown_defeated = false;
    int m_menu_depth = 0, m_menu_selected = -1;
};

}  // namespace kairon::frontend
