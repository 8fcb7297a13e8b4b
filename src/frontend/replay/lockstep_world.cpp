/*
 * Steps a private world by hand and keeps count of what happened in it. start_with() builds the
 * world with a watch on its scene loads, feed() queues input, and frame() advances it and compares
 * the counts. Feeding or stepping before a start, or after stop(), does nothing.
 */
#include "frontend/replay/lockstep_world.h"

namespace kairon::frontend {

bool shows_cleared(const world& w) {
    for (const entity* e : w.entities())
        if (e->ui() && e->active() && !e->destroyed() && e->ui_text() == "Cleared") return true;
    return false;
}

std::vector<input_event> held_input(const input_state& held, double time) {
    std::vector<input_event> out;
    input_event e;
    e.time = time;
    e.what = input_event::kind::screen;
    e.x = static_cast<float>(held.screen_width());
    e.y = static_cast<float>(held.screen_height());
    // The screen size goes out even when nothing is held, so the list is never empty.
    out.push_back(e);
    for (const std::string& k : held.keys()) {
        input_event d;
        d.time = time;
        d.what = input_event::kind::key_down;
        d.key = k;
        out.push_back(d);
    }
    if (held.joystick_x() != 0 || held.joystick_y() != 0) {
        input_event j;
        j.time = time;
        j.what = input_event::kind::joystick;
        j.x = held.joystick_x();
        j.y = held.joystick_y();
        out.push_back(j);
    }
    for (const touch& t : held.touches()) {
        // Passed on as beginnings, these would hold down fingers that have already lifted.
        if (t.phase == touch_phase::ended || t.phase == touch_phase::canceled) continue;
        input_event b;
        b.time = time;
        b.what = input_event::kind::touch_began;
        b.id = t.id;
        b.x = t.position.x;
        b.y = t.position.y;
        out.push_back(b);
    }
    return out;
}

// Hears the world's scene loads: the first is the start, any other ends the run.
struct lockstep_world::scene_watch : world_observer {
    int loads = 0;
    void on_scene(std::string_view, int) override { ++loads; }
};

lockstep_world::lockstep_world(const asset_library& assets, const catalogue& types,
                               std::uint64_t seed)
    : m_assets(assets), m_types(types), m_seed(seed) {}

// Defined here because the unique_ptr needs the complete scene_watch to delete it. m_world is
// declared after m_watch and so is destroyed first, while the watch it points to still exists.
lockstep_world::~lockstep_world() = default;

bool lockstep_world::start_with(const std::string& scene, const std::optional<world_clock>& at,
                                const std::function<void(world&)>& before) {
    auto it = m_assets.scenes.find(scene);
    // An unknown scene is turned away before anything is dropped, so a world already running stays
    // as it was.
    if (it == m_assets.scenes.end()) return false;
    // The old world goes before its watch is replaced, since it holds a plain pointer to it.
    m_world.reset();
    m_watch = std::make_unique<scene_watch>();
    m_world = std::make_unique<world>(m_assets, m_types, m_seed);
    // Added before the load, so the start itself counts as load 1 and frame() can take a second
    // load as leaving.
    m_world->add_observer(m_watch.get());
    if (before) before(*m_world);
    const int index = m_assets.project.build_index(scene);
    if (at)
        m_world->load_scene_now(*it->second, index, *at);
    else
        m_world->load_scene_now(*it->second, index);
    m_frames = 0;
    m_cleared_after.reset();
    m_left = false;
    return true;
}

void lockstep_world::stop() {
    m_world.reset();
    m_watch.reset();
    m_frames = 0;
    m_cleared_after.reset();
    m_left = false;
}

void lockstep_world::feed(const input_event& e) {
    if (m_world) m_world->feed().push(e);
}

void lockstep_world::frame(float dt) {
    // Once the scene is left the count stands still, with the frame that left it included.
    if (!m_world || m_left) return;
    m_world->frame(dt);
    ++m_frames;
    if (m_watch->loads > 1) {
        m_left = true;
        return;
    }
    // Counted from 1 and set once: "Cleared" showing after the very first frame gives 1.
    if (!m_cleared_after && shows_cleared(*m_world)) m_cleared_after = m_frames;
}

// Falls back to a walk over the entities when find() gives none or an inactive one. The pointer is
// borrowed from the world and must not be kept past stop() or a new start.
const entity* lockstep_world::fighter() const {
    if (!m_world) return nullptr;
    if (auto k = m_world->find("Kairon"); k && k->active()) return k.get();
    for (const entity* e : m_world->entities())
        if (e->name() == "Kairon" && e->active() && !e->destroyed()) return e;
    return nullptr;
}

}  // namespace kairon::frontend
