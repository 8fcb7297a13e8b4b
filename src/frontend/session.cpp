#include "frontend/session.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "frontend/input/touch_size.h"

namespace kairon::frontend {
namespace {

double seconds_between(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

session::session(world& w, session_options o, std::ostream& err)
    : m_world(w),
      m_options(std::move(o)),
      m_err(err),
      m_started(SDL_GetPerformanceCounter()),
      m_controllers(m_options.vibrator),
      m_ads(w),
      m_browser(w, err, m_options.open_url),
      m_clock(k_frame_time),
      m_scene(w, &err, m_options.assets),
      m_effects(w),
      m_markers(w),
      m_keys({[this] { m_overlay.toggle(); },
              [this] {
                  m_screen->toggle_fullscreen();
                  m_settings.fullscreen = m_screen->fullscreen();
                  save_settings_now();
              },
              [this] {
                  if (m_audio) m_audio->toggle_mute();
              }}),
      m_title(w, m_progress,
              {[this] { return on_title() && !m_menu.is_open(); },
               [this](const std::string& scene) {
                   change_scene(scene, "the title continued a campaign");
               },
               [this](pause_menu::page p) {
                   open_menu();
                   m_menu.open(p);
               },
               [this] {
                   save_everything();
                   m_running = false;
               }}),
      m_pause([this] { return pause_button_shown(); }, [this] { open_menu(); }),
      // The order in which the layers hear an event, top first (input/event_router.h).
      m_router({this, &m_keys, &m_title, &m_menu, &m_pause}) {
    m_menu.on_choice([this](pause_menu::choice c) { choose(c); });
    if (m_options.store) {
        m_settings = load_settings(*m_options.store, err);
        m_progress = load_progress(*m_options.store, w.assets(), err);
    }
    m_menu.attach(&m_settings, &m_progress, &w.assets());
    if (!m_options.record_file.empty()) {
        std::string why;
        if (!m_recorder.open(m_options.record_file, why)) throw std::runtime_error(why);
        m_recorder.note("kairon play --record: replay with `kairon sim --scene " + m_options.scene +
                        " --input FILE` (seed 1, frame time 1/60)");
    }
    screen::options so;
    so.fullscreen = m_options.fullscreen || m_settings.fullscreen;
    so.width = m_options.window_width;
    so.height = m_options.window_height;
    so.vsync = m_options.vsync && !m_options.fixed_steps;
    m_screen = std::make_unique<screen>(so);
    m_text = std::make_unique<text_renderer>(m_options.assets, w.project());
    if (!m_text->ok())
        m_err << "kairon: no font (" << m_text->problem() << "); text is not drawn\n";
    if (m_options.sound) {
        std::vector<std::string> bad_tracks;
        // The tracks the loaded scenes name, each once.
        std::set<std::string> named;
        for (const auto& [name, scene] : w.assets().scenes)
            if (!scene->music.empty()) named.insert(scene->music);
        m_audio = std::make_unique<audio_output>(
            w.project(), m_options.assets, std::vector<std::string>(named.begin(), named.end()),
            &bad_tracks);
        for (const std::string& b : bad_tracks)
            m_err << "kairon: " << b << "; that music is not played\n";
        if (!m_audio->ok())
            m_err << "kairon: no sound (" << m_audio->problem() << "); playing silently\n";
    }

    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(m_screen->window(), &mode) == 0 && mode.refresh_rate > 0)
        m_refresh_interval = 1.0 / mode.refresh_rate;
    const vec2 size = m_screen->window_size();
    m_input.set_window(size.x, size.y);
    m_input.set_touch_first(m_options.touch_first);
    m_menu.set_touch_first(m_options.touch_first);
    m_title.set_touch_first(m_options.touch_first);
    m_hud.set_touch_first(m_options.touch_first);
    update_touch_sizes();
    SDL_StopTextInput();

    apply_settings();

    m_world.set_ads(&m_ads);
    m_world.set_browser(&m_browser);
    if (m_audio) m_world.add_observer(m_audio.get());
    m_world.add_observer(&m_controllers);
    m_world.add_observer(&m_scene);
    m_world.add_observer(&m_effects);
    m_world.add_observer(this);
    m_world.add_observer(&m_console);
    for (world_observer* extra : m_options.observers) m_world.add_observer(extra);

    // The game sees the logical picture as its screen.
    input_event screen_size;
    screen_size.what = input_event::kind::screen;
    screen_size.x = k_logical_width;
    screen_size.y = k_logical_height;
    m_batch.push_back(screen_size);

    try {
        m_world.load_scene_now(m_options.scene);
    } catch (...) {
        leave_world();  // the world outlives the session: it must not keep pointers into it
        throw;
    }
    m_camera.update(m_world, 0);
    m_last_tick = SDL_GetPerformanceCounter();
}

session::~session() {
    m_recorder.close();
    leave_world();
}

void session::leave_world() {
    for (world_observer* extra : m_options.observers) m_world.remove_observer(extra);
    m_world.remove_observer(this);
    m_world.remove_observer(&m_console);
    m_console.flush();
    m_world.remove_observer(&m_effects);
    m_world.remove_observer(&m_scene);
    m_world.remove_observer(&m_controllers);
    if (m_audio) m_world.remove_observer(m_audio.get());
    m_world.set_ads(nullptr);
    m_world.set_browser(nullptr);
}

int session::run() {
    while (update()) {
    }
    if (!m_options.screenshot_file.empty() && !m_screenshot_taken && m_status == 0) {
        m_err << "kairon: the game ended before the screenshot's " << m_options.screenshot_frames
              << " frames\n";
        m_status = 1;
    }
    return m_status;
}

void session::on_scene(std::string_view name, int) {
    m_camera.snap_next();
    auto it = m_world.assets().scenes.find(name);
    if (m_audio)
        m_audio->play_music(it != m_world.assets().scenes.end() ? it->second->music
                                                                : std::string());
    m_card = it != m_world.assets().scenes.end() ? it->second->display_name : std::string();
    m_card_time = m_world.time();
    m_card_yield = -1;
    if (it == m_world.assets().scenes.end() || it->second->campaign.empty()) {
        m_hints.stop();
        m_hints_scene.clear();
        return;
    }
    const std::string& campaign = it->second->campaign;
    if (m_hints_scene != name) {
        // A campaign's first scene, for a player who has never gone past it: the hints.
        std::string first;
        for (const auto& [scene, desc] : m_world.assets().scenes)
            if (desc->campaign == campaign &&
                (first.empty() ||
                 m_world.project().build_index(scene) < m_world.project().build_index(first)))
                first = scene;
        auto seen = m_progress.reached.find(campaign);
        const bool beyond = seen != m_progress.reached.end() &&
                            std::any_of(seen->second.begin(), seen->second.end(),
                                        [&](const std::string& s) { return s != first; });
        if (name == first && !beyond)
            m_hints.start(campaign, m_world.time());
        else
            m_hints.stop();
        m_hints_scene = std::string(name);
    }
    const bool fresh = m_progress.reach(campaign, std::string(name));
    if (!fresh && m_progress.last == campaign) return;
    m_progress.last = campaign;
    if (m_options.store) save_progress(*m_options.store, m_progress, m_err);
}

void session::apply_settings() {
    if (m_audio && m_audio->ok()) {
        m_audio->set_effects_volume(m_settings.effects_volume);
        m_audio->set_music_volume(m_settings.music_volume);
    }
    m_controllers.set_enabled(m_settings.vibration);
    m_input.set_bindings(m_settings.controls);
}

void session::save_settings_now() {
    if (m_options.store) save_settings(*m_options.store, m_settings, m_err);
}

bool session::update() {
    if (!m_running) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    if (m_options.before_events) m_options.before_events(m_updates);

    update_touch_sizes();
    // The scene's own joystick decides whether a touch on the left half steers.
    if (const entity* j = scene_joystick(m_world)) {
        const SDL_FRect r = logical_rect(*j->ui());
        m_input.set_joystick(true, std::min(r.w, r.h) / 2);
    } else {
        m_input.set_joystick(false, 90);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (!m_running) return false;
    if (m_background) {
        // Nothing to run or draw (on Android the surface is gone); wake now and then for the
        // event that brings the app back.
        ++m_updates;
        if (m_options.max_updates > 0 && m_updates >= m_options.max_updates) m_running = false;
        if (!m_options.fixed_steps) SDL_Delay(50);
        return m_running;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = seconds_between(m_last_tick, now);
    m_last_tick = now;
    if (m_audio) m_audio->set_ducked(paused());
    int frames = 0;
    if (!paused()) frames = m_options.fixed_steps ? 1 : m_clock.advance(real);
    for (int i = 0; i < frames; ++i) run_frame();
    const Uint64 logic_done = SDL_GetPerformanceCounter();

    draw();
    const Uint64 drawn = SDL_GetPerformanceCounter();
    if (!m_options.screenshot_file.empty() &&
        m_frames_run >= static_cast<std::uint64_t>(std::max(1, m_options.screenshot_frames))) {
        take_screenshot();
        m_running = false;
    }
    m_screen->present();
    const Uint64 shown = SDL_GetPerformanceCounter();
    if (m_first_frame_ms < 0) m_first_frame_ms = seconds_between(m_started, shown) * 1000;

    m_times.logic_ms = seconds_between(now, logic_done) * 1000;
    m_times.draw_ms = seconds_between(logic_done, drawn) * 1000;
    m_times.frame_ms = seconds_between(start, drawn) * 1000;
    const double total = seconds_between(start, shown);
    if (real > 0) m_times.fps = m_times.fps > 0 ? m_times.fps * 0.9 + 0.1 / real : 1 / real;

    ++m_updates;
    if (m_options.max_updates > 0 && m_updates >= m_options.max_updates) m_running = false;

    // Where the screen does not wait for its refresh, wait here rather than spin.
    if (m_options.wait_for_refresh && !m_options.fixed_steps && total < m_refresh_interval * 0.5)
        SDL_Delay(static_cast<Uint32>((m_refresh_interval - total) * 1000));
    return m_running;
}

// The app's life is the top layer: nothing under it needs to hear it.
bool session::take(const SDL_Event& e, const pointer_space&) {
    switch (e.type) {
        case SDL_QUIT:
            m_running = false;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            to_background();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            return true;  // back only once it is there
        case SDL_APP_DIDENTERFOREGROUND:
            to_foreground();
            return true;
        case SDL_APP_LOWMEMORY:
            m_text->clear();
            return true;  // rendered text is made again on demand
        case SDL_APP_TERMINATING:
            save_everything();
            m_running = false;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    focus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    const vec2 s = m_screen->window_size();
                    m_input.set_window(s.x, s.y);
                    break;
                }
                default:
                    break;
            }
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            m_controllers.handle(e);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            m_controllers.handle(e);
            m_input.handle(e, m_batch);  // what it held is let go
            return true;
        default:
            return false;
    }
}

void session::handle(const SDL_Event& e) {
    const vec2 s = m_screen->window_size();
    if (m_router.route(e, {s.x, s.y, m_screen->input_box()})) return;
    if (!m_focus_lost) m_input.handle(e, m_batch);
}

void session::update_touch_sizes() {
    const vec2 s = m_screen->window_size();
    float dpi = m_options.dpi >= 0 ? m_options.dpi : display_dpi(m_screen->window());
    if (m_options.dpi_follows_window && m_options.window_height > 0)
        dpi *= s.y / static_cast<float>(m_options.window_height);
    m_least_button = min_button_size(dpi, s.x, s.y);
    m_menu.set_least_size(m_least_button);
    m_title.set_least_size(m_least_button);
    m_pause.set_least_size(m_least_button);
    // The scene's buttons take touches on all they are drawn over.
    std::vector<input_mapper::grown_button> grown;
    for (const entity* e : m_world.entities())
        if (e->ui() && e->ui()->has_button && e->active() && !e->destroyed()) {
            const SDL_FRect real = logical_rect(*e->ui());
            const SDL_FRect drawn = at_least(real, m_least_button);
            if (drawn.w > real.w || drawn.h > real.h) grown.push_back({drawn, real});
        }
    m_input.set_grown_buttons(std::move(grown));
}

bool session::pause_button_shown() const {
    return !on_title() && !m_menu.is_open() && !m_background;
}

SDL_FRect session::pause_button() const {
    const vec2 s = m_screen->window_size();
    return m_pause.box(s.x, s.y);
}

void session::open_menu() {
    m_menu.open();
    m_pause.let_go();
    m_input.release_all(m_batch);
    m_clock.reset();
}

void session::resume() {
    m_menu.close();
    m_clock.reset();
    m_last_tick = SDL_GetPerformanceCounter();
}

void session::focus(bool gained) {
    if (m_options.fixed_steps) return;  // screenshots and tests run whether focused or not
    if (!gained) {
        if (m_focus_lost) return;
        m_focus_lost = true;
        m_pause.let_go();
        m_input.release_all(m_batch);
    } else {
        m_focus_lost = false;
    }
    m_clock.reset();
    m_last_tick = SDL_GetPerformanceCounter();
}

// Android may end an app in the background without a word, so everything is written on the
// way there (settings and progress are also written whenever they change).
void session::to_background() {
    if (m_background) return;
    m_background = true;
    m_pause.let_go();
    m_input.release_all(m_batch);
    if (m_audio) m_audio->set_suspended(true);
    save_everything();
}

// Back from the background, the game waits in the pause menu (the title has nothing to pause).
void session::to_foreground() {
    if (!m_background) return;
    m_background = false;
    if (m_audio) m_audio->set_suspended(false);
    if (!on_title() && !m_menu.is_open()) open_menu();
    m_clock.reset();
    m_last_tick = SDL_GetPerformanceCounter();
}

void session::save_everything() {
    if (!m_options.store) return;
    save_settings(*m_options.store, m_settings, m_err);
    save_progress(*m_options.store, m_progress, m_err);
}

void session::choose(pause_menu::choice c) {
    switch (c) {
        case pause_menu::choice::none:
            return;
        case pause_menu::choice::pause:
            open_menu();
            return;
        case pause_menu::choice::resume:
            resume();
            return;
        case pause_menu::choice::restart:
            resume();
            change_scene(m_world.scene_name(), "the scene was restarted from the menu");
            return;
        case pause_menu::choice::title:
            resume();
            change_scene(m_world.project().entry_scene, "the menu went to the title");
            return;
        case pause_menu::choice::quit:
            m_running = false;
            return;
        case pause_menu::choice::settings_changed:
            if (m_screen->fullscreen() != m_settings.fullscreen) m_screen->toggle_fullscreen();
            apply_settings();
            save_settings_now();
            return;
        case pause_menu::choice::go_scene:
            resume();
            change_scene(m_menu.chosen_scene(), "a scene was chosen from the title");
            return;
    }
}

void session::change_scene(const std::string& name, const char* why) {
    if (!m_world.assets().scenes.count(name)) {
        m_err << "kairon: no scene named \"" << name << "\"\n";
        return;
    }
    // A scene change from the menu is not an input event: a replay could not follow it, so
    // the recording ends where it still replays.
    if (m_recorder.is_open()) {
        m_recorder.note(std::string("recording ends here: ") + why);
        m_recorder.close();
        m_err << "kairon: the recording stops at " << m_world.time() << " s: " << why << '\n';
    }
    m_world.load_scene_now(name);
    m_camera.update(m_world, 0);
}

void session::feed(const input_event& e) {
    // Through the script's own text, so the world reads exactly what a replay will read.
    std::vector<input_event> parsed;
    try {
        parsed = parse_input_script(format_input_event(e), "input");
    } catch (const script_error&) {
        return;  // cannot happen with the names the mapper makes; never feed what cannot replay
    }
    for (const input_event& p : parsed) {
        m_hints.observe(p);
        m_recorder.write(p);
        m_world.feed().push(p);
    }
}

void session::run_frame() {
    // The time of the frame about to run: the world applies events from the first frame that
    // starts at or after their time.
    const double t =
        m_world.frame_count() == 0 ? 0.0 : m_world.time() + static_cast<double>(k_frame_time);
    for (input_event& e : m_batch) {
        e.time = t;
        feed(e);
    }
    m_batch.clear();
    m_world.frame(k_frame_time);
    m_console.tick();
    m_effects.update(k_frame_time);
    ++m_frames_run;
    m_camera.update(m_world, k_frame_time);
}

void session::draw() {
    m_screen->begin();
    painter& paint = m_screen->paint();
    // The world fills the output at its own pixel size; the HUD sits on the design grid.
    m_camera.set_viewport(static_cast<float>(paint.width()), static_cast<float>(paint.height()));
    // The shake moves the view, never the camera that follows the game.
    follow_camera view = m_camera;
    view.set_centre(m_camera.centre() + m_effects.shake());
    m_scene.draw(paint, view);
    m_effects.draw(paint, view);
    m_markers.draw(paint, view);
    if (const float f = m_effects.flash(); f > 0)
        paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
                   {255, 255, 240, static_cast<Uint8>(std::lround(110 * f))});
    paint.use_design();
    m_hud.draw(paint, *m_text, m_world, m_input, &m_ads, m_least_button);
    if (pause_button_shown()) m_hud.draw_pause_button(paint, pause_button(), m_pause.held());
    draw_feedback(paint);
    if (on_title() && !m_menu.is_open()) m_title.draw(paint, *m_text);
    if (m_menu.is_open()) {
        paint.use_pixels();
        paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
                   {0, 0, 0, 150});
        paint.use_design();
        m_menu.draw(paint, *m_text);
    }
    m_overlay.draw(paint, *m_text, m_world, m_camera, m_times);
}

bool session::game_label_across(float top, float bottom) const {
    for (const entity* e : m_world.entities()) {
        const ui_desc* ui = e->ui();
        if (!ui || !ui->has_text || ui->has_button || ui->text_size < 40 || e->ui_text().empty() ||
            !e->active())
            continue;
        const SDL_FRect r = logical_rect(*ui);
        if (r.y < bottom && r.y + r.h > top) return true;
    }
    return false;
}

void session::draw_feedback(painter& paint) {
    // The title card: in over 0.3 s, held, out over the last 0.6 s of its 2.6 s.
    const double age = m_world.time() - m_card_time;
    if (!m_card.empty() && m_card_time >= 0 && age < 2.6) {
        const float y = 190;
        // The card is dressing: when a large label of the game's own comes onto its band (a
        // scene that ends at once), the card goes within 0.2 s rather than cover it.
        if (m_card_yield < 0 && game_label_across(y - 44, y + 44)) m_card_yield = m_world.time();
        const double going = m_card_yield < 0 ? 1.0 : 1.0 - (m_world.time() - m_card_yield) / 0.2;
        const float a =
            static_cast<float>(std::max(0.0, std::min({1.0, age / 0.3, (2.6 - age) / 0.6, going})));
        const SDL_FRect all = output_in_design(paint);  // the band runs across a phone's too
        paint.rect(all.x, y - 44, all.w, 88, {0, 0, 0, static_cast<Uint8>(130 * a)});
        m_text->draw(paint, m_card, 48, {255, 233, 168, static_cast<Uint8>(255 * a)},
                     k_logical_width / 2.0f, y, text_align::centre, true);
    }
    if (const float a = m_hints.opacity(m_world.time()); a > 0 && !m_menu.is_open()) {
        // Top centre under the banner, two to a row, small: the ground and the fighters stay
        // in sight.
        const auto lines = m_hints.lines(m_input.last_device(), m_settings.controls);
        const float column = 340, row = 28;
        // NOLINTNEXTLINE(bugprone-integer-division): two hints to a row, whole rows
        const float rows = static_cast<float>((lines.size() + 1) / 2);
        const float w = 2 * column, h = 12 + row * rows;
        const float x = (k_logical_width - w) / 2, y = k_banner_height + 10;
        auto fade = [&](SDL_Color c) {
            return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * a))};
        };
        paint.rect(x, y, w, h, fade({10, 14, 28, 170}));
        paint.rect_outline(x, y, w, h, 2, fade({150, 160, 200, 140}));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float lx = x + 18 + column * static_cast<float>(i % 2);
            // NOLINTNEXTLINE(bugprone-integer-division): the hint's row
            const float ly = y + 6 + row * (static_cast<float>(i / 2) + 0.5f);
            const SDL_Color c =
                lines[i].done ? SDL_Color{140, 220, 140, 255} : SDL_Color{240, 240, 250, 255};
            m_text->draw(paint, (lines[i].done ? "\u2713 " : "\u2022 ") + lines[i].text, 18,
                         fade(c), lx, ly, text_align::left);
        }
    }
    if (m_audio && m_audio->muted()) {
        const float w = 150, h = 40;
        float x = k_logical_width - w - 16, y = 112;
        if (const SDL_FRect p = pause_button(); pause_button_shown() && p.x < k_logical_width) {
            x = p.x - 12 - w;  // left of the pause button, which has the corner
            y = p.y + (p.h - h) / 2;
        }
        paint.rect(x, y, w, h, {10, 14, 28, 200});
        paint.rect_outline(x, y, w, h, 2, {255, 196, 60, 220});
        m_text->draw(paint, m_options.touch_first ? "Muted" : "Muted  [M]", 20,
                     {255, 220, 140, 255}, x + w / 2, y + h / 2, text_align::centre);
    }
}

bool session::on_title() const {
    return m_world.scene_name() == m_world.project().entry_scene;
}

std::vector<SDL_FRect> session::buttons_drawn() const {
    std::vector<SDL_FRect> out;
    if (m_menu.is_open()) {
        for (int i = 0; i < m_menu.items(); ++i) out.push_back(m_menu.item_rect(i));
        return out;
    }
    for (const entity* e : m_world.entities())
        if (e->ui() && e->ui()->has_button && e->active() && !e->destroyed())
            out.push_back(at_least(logical_rect(*e->ui()), m_least_button));
    if (on_title())
        for (const SDL_FRect& b : m_title.boxes()) out.push_back(b);
    if (pause_button_shown()) out.push_back(pause_button());
    return out;
}

void session::take_screenshot() {
    m_screenshot_taken = true;
    const rgb_image picture = m_screen->capture();
    std::string why;
    if (picture.pixels.empty()) {
        m_err << "kairon: " << m_options.screenshot_file
              << ": cannot read the picture: " << SDL_GetError() << '\n';
        m_status = 1;
    } else if (!save_image(m_options.screenshot_file, picture, why)) {
        m_err << "kairon: " << why << '\n';
        m_status = 1;
    }
}

}  // namespace kairon::frontend
