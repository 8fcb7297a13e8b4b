// A play session: the window over one world. Each update polls SDL's events, runs the logic
// frames the fixed clock has due (1/60 s each; the physics runs at its own fixed rate inside
// world::frame), draws the picture and shows it. Input events are stamped with the time of the
// frame they go into, written to the recording if there is one, and fed to the world exactly
// as an input script would feed them, so a recording replays to the same trace. The session
// installs the desktop ads and browser in the world and takes them out again when it ends.
//
// Events go through one router (input/event_router.h, docs/frontend.md): the layers hear each
// event in a fixed order, top first, and the first that takes it ends its way; what none takes
// is the game's. The order, in the constructor's `m_router`, is: the app's life, the window
// keys, a replay while one plays, the title's buttons, the menu, the pause button. A page of the
// menu joins the menu (ui/pause_menu.h); anything else that takes events (a replay's controls, a
// new overlay) is an `event_layer` member put into that list where it belongs, and acts through
// callbacks the session gives it: it never reads another layer's keys. Sounds for the UI listen to
// what the layers decide (the menu's choices in `choose`), not to the events.
//
// session.cpp builds the parts, wires them and runs the updates; what the layers' events do
// is in session_layers.cpp, what the menu's choices and the replays do in session_menu.cpp.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input_script.h"
#include "engine/world.h"
#include "frontend/audio/audio_output.h"
#include "frontend/input/app_life.h"
#include "frontend/input/controllers.h"
#include "frontend/input/event_router.h"
#include "frontend/input/game_feed.h"
#include "frontend/input/input_mapper.h"
#include "frontend/picture/window_picture.h"
#include "frontend/platform/console_log.h"
#include "frontend/platform/desktop_ads.h"
#include "frontend/platform/desktop_browser.h"
#include "frontend/platform/frame_clock.h"
#include "frontend/platform/player_records.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"
#include "frontend/platform/update_timer.h"
#include "frontend/render/camera.h"
#include "frontend/render/effects_view.h"
#include "frontend/render/scene_fade.h"
#include "frontend/render/scene_view.h"
#include "frontend/render/screen.h"
#include "frontend/render/screenshot.h"
#include "frontend/render/text.h"
#include "frontend/replay/best_runs.h"
#include "frontend/replay/clear_line.h"
#include "frontend/replay/replay_stage.h"
#include "frontend/ui/debug_overlay.h"
#include "frontend/ui/edge_markers.h"
#include "frontend/ui/feedback_view.h"
#include "frontend/ui/hud_view.h"
#include "frontend/ui/pause_button.h"
#include "frontend/ui/pause_menu.h"
#include "frontend/ui/title_buttons.h"
#include "frontend/ui/window_keys.h"

namespace kairon::frontend {

struct session_options {
    std::string scene;                     // loaded when the session starts
    const asset_source* assets = nullptr;  // where the font comes from; no text without it
    bool fullscreen = false;
    int window_width = k_logical_width;
    int window_height = k_logical_height;
    bool vsync = true;
    // The session waits out the rest of a refresh itself; off where the caller paces the
    // updates (the browser's animation frames).
    bool wait_for_refresh = true;
    std::string record_file;
    std::string screenshot_file;
    int screenshot_frames = 0;  // frames to run before the screenshot
    // One logic frame per update, never waiting for real time: screenshots, tests, benchmarks.
    bool fixed_steps = false;
    int max_updates = 0;  // the session ends after that many updates; 0: when the player quits
    bool sound = true;
    // The sound opens once the first picture is shown rather than before (the browser: its
    // audio waits for the player's first tap anyway, and decoding the clips and opening the
    // device would hold the first picture back).
    bool sound_after_first_picture = false;
    // Called at the start of each update, before the events are polled (tests push theirs).
    std::function<void(int update)> before_events;
    desktop_browser::opener_fn open_url;     // the system opener unless given
    std::vector<world_observer*> observers;  // extra listeners for the session's length
    // Quit goes to the title instead of ending the session (a page cannot close itself).
    bool quit_to_title = false;
    // Where the settings and progress are kept; none: the defaults, and nothing is written.
    storage* store = nullptr;
    // A phone (or the desktop playing one): the mouse is a finger, the hints and menus speak
    // of touches, never of keys.
    bool touch_first = false;
    // The screen's DPI for the least button size (touch_size.h); below 0: as SDL reports it.
    float dpi = -1;
    // The window stands for a whole screen (a phone on the desktop): `dpi` is at the height it
    // opens with and follows the window's height as it is resized or made fullscreen.
    bool dpi_follows_window = false;
    // The phone's vibrator; SDL's first haptic device unless given.
    controllers::vibrator_fn vibrator;
    // The build recordings name (engine/build_id.h); where the best runs are kept (none: best
    // times are kept, their runs are not).
    std::string build;
    storage* replays = nullptr;
    // A recording to play at once (kairon play --replay): the session ends with it.
    std::optional<input_script> replay;
    // Called with a replay's world when it is made, before its scene loads (tests listen).
    std::function<void(world&)> on_replay_world;
    std::function<void(world&)> on_replay_world_end;  // just before that world goes
};

class session : public world_observer {
public:
    static constexpr float k_frame_time = 1.0f / 60.0f;  // seconds of one logic frame

    // Opens the window and loads the scene; throws std::runtime_error when the window or the
    // recording cannot be opened.
    session(world& w, session_options o, std::ostream& err);
    ~session() override;
    session(const session&) = delete;
    session& operator=(const session&) = delete;

    // Updates until the session ends; the exit status (0, or 1 when the screenshot failed).
    int run();
    // One update; false once the session has ended.
    bool update();

    bool paused() const {
        return m_menu.is_open() || m_life.focus_lost() || m_life.in_background() || portrait();
    }
    // The screen held upright (a phone in a browser): the game waits under a card asking for
    // the phone to be turned, rather than show a layout made for landscape.
    bool portrait() const { return m_screen && m_screen->portrait(); }
    // In the background (a phone's home screen): no frames, no drawing, no sound.
    bool in_background() const { return m_life.in_background(); }
    const audio_output* audio() const { return m_audio.get(); }
    const frame_times& times() const { return m_timer.times(); }
    double first_frame_ms() const { return m_timer.first_frame_ms(); }
    std::uint64_t frames_run() const { return m_frames_run; }
    const desktop_ads& ads() const { return m_ads; }
    const screen& window() const { return *m_screen; }
    const scene_view& view() const { return m_scene; }
    const effects_view& effects() const { return m_effects; }
    int status() const { return m_status; }
    const frontend::settings& player_settings() const { return m_records.settings; }
    const frontend::progress& player_progress() const { return m_records.progress; }
    const pause_menu& menu() const { return m_menu; }
    const best_runs& runs() const { return m_best; }
    const replay_stage& replay() const { return m_replay; }
    // The least button size for this window, in design-grid pixels (touch_size.h).
    float least_button() const { return m_least_button; }
    // Every button the window draws now, as drawn (design-grid pixels): the scene's, the
    // title's, the pause button, the menu's items.
    std::vector<SDL_FRect> buttons_drawn() const;
    // The pause button's place, while there is one (in a scene, the menu closed).
    bool pause_button_shown() const;
    SDL_FRect pause_button() const;

    void on_scene_leaving() override;
    void on_scene(std::string_view name, int build_index) override;

private:
    std::vector<world_observer*> listeners();
    void leave_world();
    void handle(const SDL_Event& e);
    // What the layers' events do (session_layers.cpp).
    app_life::actions life_actions();
    window_keys::actions key_actions();
    title_buttons::actions title_actions();
    // What the menu's choices and the replays do (session_menu.cpp).
    void choose(pause_menu::choice c);
    void open_menu();
    void resume();
    void change_scene(const std::string& name, const char* why);
    // The menu closes and the game goes to `scene`.
    void leave_for(const std::string& scene, const char* why);
    void run_frame();
    void draw();
    window_picture::moment now() const;
    void apply_settings();
    void open_sound();
    void play_scene_music(std::string_view scene);
    bool on_title() const;
    void fit_to_scene();
    // A recording in the replay stage, over whatever was showing.
    void watch(const input_script& run);
    // Back to where the replay was started from: the scene select, or out of a session that
    // was started to play it.
    void replay_ended();

    world& m_world;
    session_options m_options;
    std::ostream& m_err;
    update_timer m_timer;  // first: the first frame's time counts from here

    std::unique_ptr<screen> m_screen;
    std::unique_ptr<text_renderer> m_text;
    std::unique_ptr<audio_output> m_audio;
    bool m_sound_waits = false;  // opened after the first picture (sound_after_first_picture)
    controllers m_controllers;
    desktop_ads m_ads;
    desktop_browser m_browser;
    input_mapper m_input;
    feedback_view m_feedback;
    game_feed m_feed;
    frame_clock m_clock;
    follow_camera m_camera;
    scene_view m_scene;
    scene_fade m_fade_out;  // the leaving scene's last picture; the game waits under it
    effects_view m_effects;
    edge_markers m_markers;
    screenshot m_shot;
    hud_view m_hud;
    pause_menu m_menu;
    debug_overlay m_overlay;

    player_records m_records{m_options.store, m_err};
    phrasebook m_words;  // the player's language (settings), else the system's
    best_runs m_best;
    replay_stage m_replay;
    float m_least_button = 48;

    // The event layers, in the router's order.
    app_life m_life;
    window_keys m_keys;
    title_buttons m_title;
    frontend::pause_button m_pause;
    event_router m_router;
    window_picture m_picture;

    bool m_running = true;
    int m_status = 0;
    int m_updates = 0;
    std::uint64_t m_frames_run = 0;
    console_log m_console{m_world, m_err};
};

}  // namespace kairon::frontend
