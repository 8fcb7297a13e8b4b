// What the session does for its event layers: the app's life, the window's keys, the title's
// buttons. Each layer only says what happened (the app went to the background, F11, Continue);
// the answers touch the sound, the screen, the records and the clocks, so they are the
// session's, kept here apart from the wiring in session.cpp.
#include "frontend/session.h"

namespace kairon::frontend {

app_life::actions session::life_actions() {
    return {[this] { m_running = false; },
            [this] {
                m_pause.let_go();
                m_input.release_all(m_feed.waiting());
            },
            [this](bool off) {
                if (m_audio) m_audio->set_suspended(off);
            },
            [this] { m_records.save_all(); },
            // The game waits in the pause menu (the title has nothing to pause).
            [this] {
                if (!on_title() && !m_menu.is_open()) open_menu();
            },
            [this] {
                m_clock.reset();
                m_timer.forget();
            },
            [this] { m_text->clear(); },  // rendered text is made again on demand
            [this] {
                const vec2 s = m_screen->window_size();
                m_input.set_window(s.x, s.y);
            },
            [this](const SDL_Event& e) {
                m_controllers.handle(e);
                // A controller gone lets go of what it held.
                if (e.type == SDL_CONTROLLERDEVICEREMOVED) m_input.handle(e, m_feed.waiting());
            },
            // Every cache of textures makes its textures again (render/texture_cache.h).
            [this](const SDL_Event& e) { m_screen->paint().resets().handle(e); }};
}

window_keys::actions session::key_actions() {
    return {[this] { m_overlay.toggle(); },
            [this] {
                m_screen->toggle_fullscreen();
                m_records.settings.fullscreen = m_screen->fullscreen();
                m_records.save_settings();
            },
            [this] {
                if (m_audio) m_audio->toggle_mute();
            }};
}

title_buttons::actions session::title_actions() {
    return {
        [this] { return on_title() && !m_menu.is_open(); },
        [this](const std::string& scene) { change_scene(scene, "the title continued a campaign"); },
        [this](pause_menu::page p) {
            open_menu();
            m_menu.open(p);
        },
        [this] {
            m_records.save_all();
            m_running = false;
        }};
}

}  // namespace kairon::frontend
