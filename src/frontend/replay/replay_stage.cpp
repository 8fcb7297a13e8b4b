/*
 * Plays a recording in its own lockstep world and draws it in place of the game. begin() builds
 * the world and its views, play() turns real time into fixed 1/60 s frames, and take() turns the
 * viewer's input into pause, speed or leaving. However a replay finishes, by hand, by its length
 * or by a change of scene, it goes through end(), which leaves m_world null; the stepping, drawing
 * and input methods then do nothing.
 */
#include "frontend/replay/replay_stage.h"

#include <utility>

#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

// Built for one world and replaced with it; the scene and effects views are also registered as
// that world's observers, so they have to outlive it.
struct replay_stage::views {
    scene_view scene;
    effects_view effects;
    edge_markers markers;
    views(const world& w, std::ostream& err, const asset_source* source)
        : scene(w, &err, source), effects(w), markers(w) {}
};

replay_stage::replay_stage(const asset_source* source, std::ostream& err,
                           std::function<void()> ended)
    : m_source(source), m_err(err), m_ended(std::move(ended)) {}

replay_stage::~replay_stage() {
    // Only this callback is dropped; end() still runs m_going and takes the listeners off.
    m_ended = nullptr;  // the owner is going too
    end();
}

void replay_stage::begin(const asset_library& assets, const catalogue& types,
                         const input_script& script, std::vector<world_observer*> listeners,
                         const std::function<void(world&)>& made,
                         std::function<void(world&)> going) {
    // A replay still running is ended in full, m_ended included, before m_going is overwritten, so
    // the old callback gets the old world.
    if (m_world) end();
    m_going = std::move(going);
    const std::uint64_t seed = script.header.seed.value_or(1);
    m_world = std::make_unique<lockstep_world>(assets, types, seed);
    // The views hear the scene load, as the session's do.
    m_world->start_with(script.header.scene, script.header.start, [&](world& w) {
        m_views = std::make_unique<views>(w, m_err, m_source);
        w.add_observer(&m_views->scene);
        w.add_observer(&m_views->effects);
        m_listeners = std::move(listeners);
        for (world_observer* o : m_listeners) w.add_observer(o);
        if (made) made(w);
    });
    for (const input_event& e : script.events) m_world->feed(e);
    // 0 means no known length: the replay then runs until its scene is left or the viewer ends it.
    m_length = script.header.frames.value_or(0);
    m_paused = false;
    m_speed = 1;
    m_clock.reset();
    m_camera = follow_camera();
    m_camera.snap_next();
    // A zero-length update with the snap pending puts the camera in place before the first picture
    // is drawn.
    m_camera.update(m_world->get(), 0);
}

// The order matters: listeners come off and m_going runs while the world exists, then the world
// goes before the views it points to. m_ended comes last, when the stage is already empty.
void replay_stage::end() {
    if (!m_world) return;
    for (world_observer* o : m_listeners) m_world->get().remove_observer(o);
    m_listeners.clear();
    // Whoever watches the world (a trace) finishes with it while it is still there.
    if (m_going) std::exchange(m_going, nullptr)(m_world->get());
    m_world.reset();
    m_views.reset();
    if (m_ended) m_ended();
}

int replay_stage::advance(double real) {
    if (!m_world || m_paused) return 0;
    // Speed scales the time put in, not the frame length, so the recording is stepped with the
    // same 1/60 s at any speed; at 0.5 half as many frames run.
    return m_clock.advance(real * speed());
}

void replay_stage::frame() {
    if (!m_world) return;
    m_world->frame(1.0f / 60.0f);
    m_views->effects.update(1.0f / 60.0f);
    m_camera.update(m_world->get(), 1.0f / 60.0f);
    // A run of 1890 frames ends right after its 1890th. end() destroys the world, so nothing here
    // may touch it afterwards.
    if (m_world->left_scene() || (m_length > 0 && m_world->frames() >= m_length)) end();
}

void replay_stage::play(double real, bool one_step) {
    // With one_step the real time is ignored and one frame runs per call, none while paused.
    const int frames = one_step ? (m_paused ? 0 : 1) : advance(real);
    // If a frame ends the replay, the remaining calls return at once.
    for (int i = 0; i < frames; ++i) frame();
}

void replay_stage::draw_world(painter& paint) {
    if (!m_world) return;
    m_camera.set_viewport(static_cast<float>(paint.width()), static_cast<float>(paint.height()));
    // The shake goes on a copy; added to m_camera it would pile up from picture to picture and
    // pull the following off.
    follow_camera view = m_camera;
    view.set_centre(m_camera.centre() + m_views->effects.shake());
    m_views->scene.draw(paint, view);
    m_views->effects.draw(paint, view);
    m_views->markers.draw(paint, view);
}

// Shared by draw_marker() and the tap test in take(), so the area that answers is the one drawn.
SDL_FRect replay_stage::marker_box() const {
    const float w = 260, h = 48;
    return {(k_logical_width - w) / 2, k_logical_height - h - 16, w, h};
}

void replay_stage::draw_marker(painter& paint, text_renderer& text) const {
    if (!m_world) return;
    const SDL_FRect b = marker_box();
    paint.rect(b.x, b.y, b.w, b.h, {10, 14, 28, 210});
    paint.rect_outline(b.x, b.y, b.w, b.h, 2, {120, 200, 255, 230});
    // 0.5 is exact in binary, so the comparison below holds; it is written out because the cast to
    // int would show it as 0.
    const double s = speed();
    const std::string label = std::string(m_paused ? "Replay  paused" : "Replay") + "  x" +
                              (s == 0.5 ? std::string("0.5") : std::to_string(static_cast<int>(s)));
    text.draw(paint, label, 24, {200, 232, 255, 255}, b.x + b.w / 2, b.y + b.h / 2,
              text_align::centre);
}

// True for every event while a replay runs, used or not; false only when there is none, so the
// caller can handle the event itself.
bool replay_stage::take(const SDL_Event& e, const pointer_space& pointer) {
    if (!m_world) return false;
    switch (e.type) {
        case SDL_KEYDOWN:
            // Repeats are swallowed, or holding Space would flip the pause over and over.
            if (e.key.repeat) return true;
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    end();
                    return true;
                case SDL_SCANCODE_SPACE:
                case SDL_SCANCODE_P:
                    m_paused = !m_paused;
                    m_clock.reset();
                    return true;
                case SDL_SCANCODE_1:
                case SDL_SCANCODE_2:
                case SDL_SCANCODE_3:
                case SDL_SCANCODE_4:
                    // SDL numbers these scancodes in a row, so key 3 gives index 2.
                    m_speed = e.key.keysym.scancode - SDL_SCANCODE_1;
                    return true;
                default:
                    return true;
            }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                end();
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                m_paused = !m_paused;
            return true;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP: {
            // SDL can make mouse events from touches and touches from the mouse. Taking both would
            // handle one tap twice: two speed steps, or a pause undone at once.
            if (e.type == SDL_MOUSEBUTTONUP &&
                (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT))
                return true;
            if (e.type == SDL_FINGERUP && e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const vec2 p = pointer.logical(e);
            // A tap on the marker steps the speed index 0, 1, 2, 3 and back to 0; a tap elsewhere
            // toggles the pause.
            const SDL_FRect b = marker_box();
            if (p.x >= b.x && p.x <= b.x + b.w && p.y >= b.y && p.y <= b.y + b.h)
                m_speed = (m_speed + 1) % 4;
            else
                m_paused = !m_paused;
            m_clock.reset();
            return true;
        }
        default:
            return true;  // the game's input is the recording's alone
    }
}

}  // namespace kairon::frontend
