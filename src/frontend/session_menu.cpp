// What the session does for the menu and the replay: each choice of the menu carried out on
// the game (a sound for it first), the game stopped and resumed, going to another scene, a
// best run watched and what follows when it ends. The menu only says what was chosen; what
// that does to the world, the clocks and the recording is the session's, kept here apart
// from the wiring in session.cpp.
#include "engine/error_text.h"
#include "frontend/session.h"

namespace kairon::frontend {

// Whatever stops the game lets go of everything held, so nothing stays pressed behind it.
void session::open_menu() {
    m_menu.open();
    m_pause.let_go();
    m_input.release_all(m_feed.waiting());
    m_clock.reset();
}

void session::resume() {
    m_menu.close();
    m_clock.reset();
    m_timer.forget();
}

void session::choose(pause_menu::choice c) {
    // What the menu decides is heard: a setting's step like a cursor's, the rest as a confirm.
    if (m_audio && c != pause_menu::choice::none && c != pause_menu::choice::pause)
        m_audio->play_cue(c == pause_menu::choice::settings_changed ? cue::menu_move
                                                                    : cue::menu_confirm);
    switch (c) {
        case pause_menu::choice::none:
            return;
        case pause_menu::choice::pause:
            return open_menu();
        case pause_menu::choice::resume:
            return resume();
        case pause_menu::choice::restart:
            return leave_for(m_world.scene_name(), "the scene was restarted from the menu");
        case pause_menu::choice::title:
            return leave_for(m_world.project().entry_scene, "the menu went to the title");
        case pause_menu::choice::quit:
            if (!m_options.quit_to_title) {
                m_running = false;
                return;
            }
            return leave_for(m_world.project().entry_scene, "Quit went to the title");
        case pause_menu::choice::settings_changed:
            if (m_screen->fullscreen() != m_records.settings.fullscreen)
                m_screen->toggle_fullscreen();
            apply_settings();
            return m_records.save_settings();
        case pause_menu::choice::go_scene:
            return leave_for(m_menu.chosen_scene(), "a scene was chosen from the title");
        case pause_menu::choice::watch_run:
            if (auto run = m_best.best_run(m_menu.chosen_scene())) {
                m_menu.close();
                watch(*run);
            }
            return;
    }
}

void session::watch(const input_script& run) {
    m_input.release_all(m_feed.waiting());
    std::vector<world_observer*> hear;
    if (m_audio) hear.push_back(m_audio.get());
    m_replay.begin(m_world.assets(), m_world.types(), run, hear, m_options.on_replay_world,
                   m_options.on_replay_world_end);
    m_timer.forget();
}

void session::replay_ended() {
    if (m_options.replay) {
        m_running = false;
        return;
    }
    open_menu();
    m_menu.open(pause_menu::page::scenes);
}

void session::leave_for(const std::string& scene, const char* why) {
    resume();
    change_scene(scene, why);
}

void session::change_scene(const std::string& name, const char* why) {
    if (!m_world.assets().scenes.count(name)) {
        m_err << "kairon: no scene named \"" << one_line(name, 200) << "\"\n";
        return;
    }
    m_feed.end_recording(why, m_err);
    m_world.load_scene_now(name);
    m_camera.update(m_world, 0);
}

}  // namespace kairon::frontend
