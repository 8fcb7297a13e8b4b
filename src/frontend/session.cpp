#include "frontend/session.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_loader.h"
#include "frontend/audio/scene_audio.h"
#include "frontend/input/touch_size.h"
#include "frontend/ui/scene_controls.h"

namespace kairon::frontend {
session::session(world& w, session_options o, std::ostream& err)
    : m_world(w),
      m_options(std::move(o)),
      m_err(err),
      m_controllers(m_options.vibrator),
      m_ads(w),
      m_browser(w, err, m_options.open_url),
      m_feed(w,
             [this](const input_event& e) {
                 m_feedback.observe(e);
                 m_best.feed(e);
             }),
      m_clock(k_frame_time),
      m_scene(w, &err, m_options.assets),
      m_effects(w),
      m_markers(w),
      m_shot(m_options.screenshot_file, m_options.screenshot_frames),
      m_best(
          w, m_options.build, m_records.progress, [this] { m_records.save_all(); },
          m_options.replays, k_frame_time, err),
      m_replay(m_options.assets, err, [this] { replay_ended(); }),
      m_life(life_actions(), !m_options.fixed_steps),
      m_keys(key_actions()),
      m_title(w, m_records.progress, title_actions()),
      m_pause([this] { return pause_button_shown(); }, [this] { open_menu(); }),
      // The order in which the layers hear an event, top first (input/event_router.h).
      m_router({&m_life, &m_keys, &m_replay, &m_title, &m_menu, &m_pause}),
      m_picture({w, m_camera, m_scene, m_effects, m_markers, m_hud, m_feedback, m_title, m_menu,
                 m_pause, m_overlay, m_best, m_replay, m_input, m_ads, m_records, m_words, m_timer,
                 m_fade_out}) {
    m_menu.on_choice([this](pause_menu::choice c) { choose(c); });
    m_records.load(w.assets());
    m_menu.attach(&m_records.settings, &m_records.progress, &w.assets());
    m_menu.set_run_finder([this](const std::string& scene) { return m_best.has_best_run(scene); });
    const recording_header header{
        .build = m_options.build, .scene = m_options.scene, .seed = 1, .frame_time = k_frame_time};
    if (std::string why; !m_options.record_file.empty() &&
                         !m_feed.record(m_options.record_file, header, why, &m_err))
        throw std::runtime_error(why);
    m_screen = std::make_unique<screen>(screen::options{
        m_options.fullscreen || m_records.settings.fullscreen, m_options.window_width,
        m_options.window_height, m_options.vsync && !m_options.fixed_steps});
    m_text = std::make_unique<text_renderer>(m_options.assets, w.project());
    for (const std::string& line : m_text->problems()) m_err << "kairon: " << line << '\n';
    if (m_options.sound && m_options.sound_after_first_picture)
        m_sound_waits = true;
    else if (m_options.sound)
        m_audio = open_scene_audio(w.assets(), m_options.assets, m_err);

    m_timer.set_refresh_interval(m_screen->refresh_interval());
    const vec2 size = m_screen->window_size();
    m_input.set_window(size.x, size.y);
    m_input.set_touch_first(m_options.touch_first);
    m_menu.set_touch_first(m_options.touch_first);
    m_title.set_touch_first(m_options.touch_first);
    m_hud.set_touch_first(m_options.touch_first);
    m_hud.set_assets(m_options.assets, &m_err);
    fit_to_scene();
    SDL_StopTextInput();
    apply_settings();

    m_world.set_ads(&m_ads);
    m_world.set_browser(&m_browser);
    for (world_observer* observer : listeners()) m_world.add_observer(observer);

    m_feed.tell_screen(k_logical_width, k_logical_height);  // the game's screen: the picture

    try {
        m_world.load_scene_now(m_options.scene);
    } catch (...) {
        leave_world();  // the world outlives the session: it must not keep pointers into it
        throw;
    }
    m_camera.update(m_world, 0);
    if (m_options.replay) watch(*m_options.replay);
    m_timer.forget();
}

session::~session() {
    m_feed.close();
    leave_world();
}

// The world's listeners for the session's length, in the order they hear the world.
std::vector<world_observer*> session::listeners() {
    std::vector<world_observer*> out;
    if (m_audio) out.push_back(m_audio.get());
    out.insert(out.end(), {&m_controllers, &m_scene, &m_effects, this, &m_console, &m_best});
    out.insert(out.end(), m_options.observers.begin(), m_options.observers.end());
    return out;
}

// The sound joins a session already running: it listens to the world from now on and plays
// the scene's music. The time it took to open is not the game's: the clock forgets it.
void session::open_sound() {
    m_sound_waits = false;
    m_audio = open_scene_audio(m_world.assets(), m_options.assets, m_err);
    m_world.add_observer(m_audio.get());
    play_scene_music(m_world.scene_name());
    m_audio->take_volumes(m_records.settings);
    m_clock.reset();
    m_timer.forget();
}

void session::leave_world() {
    for (world_observer* o : listeners()) m_world.remove_observer(o);
    m_console.flush();
    m_world.set_ads(nullptr);
    m_world.set_browser(nullptr);
}

int session::run() {
    while (update()) {
    }
    if (m_status == 0 && m_shot.missed(m_err)) m_status = 1;
    return m_status;
}

// Its entities are still there: the picture they make is the one to fade out from, once a
// picture has been shown (a world may come to a session with a scene of an earlier one).
void session::on_scene_leaving() {
    if (m_updates == 0) return;
    draw();
    m_fade_out.hold(m_screen->paint(), m_screen->capture());
}

void session::on_scene(std::string_view name, int) {
    m_camera.snap_next();
    play_scene_music(name);
    // The hints ask whether the player had gone past this scene before it counts as reached.
    m_feedback.on_scene(m_world, name, m_records.progress);
    m_records.reached(m_world.assets(), name);
}

void session::play_scene_music(std::string_view scene) {
    if (m_audio) m_audio->play_music(scene_music(m_world.assets(), scene));
}

void session::apply_settings() {
    if (m_audio) m_audio->take_volumes(m_records.settings);
    m_controllers.set_enabled(m_records.settings.vibration);
    m_input.set_bindings(m_records.settings.controls);
    const std::string& code = m_records.settings.language;
    m_words = phrasebook(code.empty() ? language_for(system_locales()) : language_from_code(code));
    m_menu.set_words(&m_words);
    m_title.set_words(&m_words);
    m_feedback.set_words(&m_words);
    m_hud.set_words(&m_words);
    m_input.set_touch_layout({m_records.settings.jump_button, m_records.settings.left_handed});
    m_best.set_ghost(m_records.settings.ghost);
}

bool session::update() {
    if (!m_running) return false;
    // The sound that waits for the first picture opens as the next update begins, so the
    // update that showed the picture ends at once (the browser counts the first picture then).
    if (m_sound_waits && m_timer.first_frame_ms() >= 0 && !m_life.in_background()) open_sound();
    m_timer.begin();
    m_records.keep_for_background();
    if (m_options.before_events) m_options.before_events(m_updates);

    fit_to_scene();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!m_running) return false;
    if (m_audio) m_audio->menu_seen(m_menu.is_open(), m_menu.depth(), m_menu.selected());
    ++m_updates;
    const bool last = m_options.max_updates > 0 && m_updates >= m_options.max_updates;
    if (m_life.in_background()) {
        // Nothing to run or draw (on Android the surface is gone); wake now and then for the
        // event that brings the app back.
        if (last) m_running = false;
        if (!m_options.fixed_steps) SDL_Delay(50);
        return m_running;
    }

    const double real = m_timer.logic_begins();
    if (m_audio) m_audio->set_ducked(paused());
    if (m_replay.running()) {
        // The game under a replay waits; the replay runs at its own speed.
        if (!m_life.focus_lost()) m_replay.play(real, m_options.fixed_steps);
    } else {
        int frames = 0;
        if (m_fade_out.holding()) m_fade_out.advance(m_options.fixed_steps ? k_frame_time : real);
        if (!paused() && !m_fade_out.holding())
            frames = m_options.fixed_steps ? 1 : m_clock.advance(real);
        // A scene that leaves ends the update's frames: the next run after its fade.
        for (int i = 0; i < frames && !m_fade_out.holding(); ++i) run_frame();
        if (m_audio && frames > 0) m_audio->watch(m_world);
    }
    m_timer.logic_done();

    draw();
    m_timer.drawn();
    if (m_shot.due(m_frames_run)) {
        if (!m_shot.take(*m_screen, m_err)) m_status = 1;
        m_running = false;
    }
    m_screen->present();
    m_timer.shown();
    if (last) m_running = false;
    // Where the screen does not wait for its refresh, wait here rather than spin.
    if (m_options.wait_for_refresh && !m_options.fixed_steps) m_timer.wait_for_refresh();
    return m_running;
}

// Down the layers; what none takes is the game's, unless the window has no focus.
void session::handle(const SDL_Event& e) {
    const vec2 s = m_screen->window_size();
    if (m_router.route(e, {s.x, s.y, m_screen->input_box()})) return;
    if (!m_life.focus_lost()) m_input.handle(e, m_feed.waiting());
}

// The scene as the input and the buttons need it: their least size, its joystick, its
// buttons as drawn.
void session::fit_to_scene() {
    m_least_button = least_button_in(m_screen->window(), m_options.dpi,
                                     m_options.dpi_follows_window ? m_options.window_height : 0);
    m_menu.set_least_size(m_least_button);
    m_title.set_least_size(m_least_button);
    m_pause.set_least_size(m_least_button);
    m_menu.set_least_text(least_text_for(m_least_button));
    m_title.set_least_text(least_text_for(m_least_button));
    fit_input_to_scene(m_input, m_world, m_least_button);
}

bool session::pause_button_shown() const {
    return !on_title() && !m_menu.is_open() && !m_life.in_background();
}

SDL_FRect session::pause_button() const {
    const vec2 s = m_screen->window_size();
    return m_pause.box(s.x, s.y);
}

void session::run_frame() {
    m_feed.feed_next(k_frame_time);
    m_world.frame(k_frame_time);
    m_best.after_frame();
    m_console.tick();
    m_effects.update(k_frame_time);
    ++m_frames_run;
    m_camera.update(m_world, k_frame_time);
}

window_picture::moment session::now() const {
    return {on_title(),     pause_button_shown(),        pause_button(),
            m_least_button, m_audio && m_audio->muted(), m_options.touch_first,
            portrait()};
}

void session::draw() {
    m_screen->begin();
    m_picture.draw(m_screen->paint(), *m_text, now());
}

bool session::on_title() const {
    return m_world.scene_name() == m_world.project().entry_scene;
}

std::vector<SDL_FRect> session::buttons_drawn() const {
    return m_picture.buttons(now());
}

}  // namespace kairon::frontend
