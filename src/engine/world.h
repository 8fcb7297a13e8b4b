// The world: the active scene's entities, the frame loop, delayed calls and sequences, physics,
// input, services and observers. One world runs on one thread.
//
// One frame of length dt runs, in order: the input snapshot; UI buttons; pending start steps;
// the physics steps that fall due at the fixed rate (each: every behaviour's physics step, one
// world step, then the trigger and contact events buffered during it); every behaviour's frame
// step; delayed calls and sequences that fall due; animators; then, at the end of the frame,
// removals and a requested scene load. Every event runs inside one guard: a missing reference
// ends that event, keeps what it did, and writes one error line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/behaviour.h"
#include "engine/call_queue.h"
#include "engine/catalogue.h"
#include "engine/entity.h"
#include "engine/input.h"
#include "engine/observer.h"
#include "engine/physics.h"
#include "engine/project.h"
#include "engine/random.h"
#include "engine/scene_desc.h"
#include "engine/services.h"
#include "engine/sprite_sheet.h"
#include "engine/world_clock.h"

namespace kairon {

struct asset_library;

class world {
public:
    world(const asset_library& assets, const catalogue& types, std::uint64_t seed = 1);
    ~world();
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // ---- the frame ----
    void frame(float dt);
    double time() const { return m_time; }
    float delta_time() const { return m_delta; }
    std::uint64_t frame_count() const { return m_frames; }

    // ---- scenes ----
    // Loads at the end of the frame; a later request in the same frame replaces an earlier one.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    // Loads the active scene again from where it came, a project scene or a scene file.
    void reload_scene();
    // Loads at once (between frames: start-up and tests).
    void load_scene_now(std::string_view name);
    void load_scene_now(const scene_desc& scene, int build_index);
    // Loads at once as at `at`: the clock and the generator set to that moment first.
    void load_scene_now(const scene_desc& scene, int build_index, const world_clock& at);
    // The moment as it stands; inside a scene load (world_observer::on_scene), the load's.
    world_clock clock() const;
    const std::string& scene_name() const { return m_scene_name; }
    // The scene last loaded (null before the first): what the front-end dresses it with.
    const scene_desc* scene() const { return m_scene; }
    int scene_index() const { return m_scene_index; }

    // ---- entities ----
    // The first active entity, in creation order, with that tag.
    ref<entity> find_with_tag(std::string_view tag) const;
    // By path from the top of the scene, names joined by '/'.
    ref<entity> find(std::string_view path) const;
    // Creates a template's entities at a world position and rotation (degrees); their creation
    // steps run at once, their start steps before their first step.
    ref<entity> instantiate(const template_ref& t, vec3 position, vec3 rotation);
    ref<entity> instantiate(const entity_template& t, vec3 position, vec3 rotation);
    // Marks an entity and its children; they are removed at the end of the frame.
    void destroy(entity& e);
    const std::vector<entity*>& entities() const { return m_order; }
    std::size_t live_count() const { return m_order.size(); }

    // ---- scheduling (behaviour::call_later and start_sequence come here) ----
    void call_later(behaviour& b, std::string_view method, float seconds);
    // The method by its index in b's type (behaviour::call_later has checked it).
    void call_later(behaviour& b, std::uint32_t method, float seconds);
    void start_sequence(behaviour& b, sequence s);
    std::size_t pending_calls() const { return m_queue.size(); }
    // Runs a method of a behaviour by name, now, inside the guard (buttons, tests).
    void invoke(behaviour& b, std::string_view method);

    // ---- services ----
    input_state& input() { return m_input; }
    const input_state& input() const { return m_input; }
    input_feed& feed() { return m_feed; }
    physics_world& physics() { return *m_physics; }
    random_source& random() { return m_random; }
    ads_service& ads() { return *m_ads; }
    kairon::browser& browser() { return *m_browser; }
    void set_ads(ads_service* ads) { m_ads = ads ? ads : m_headless_ads.get(); }
    void set_browser(kairon::browser* b) { m_browser = b ? b : m_headless_browser.get(); }
    const kairon::project& project() const;
    const asset_library& assets() const { return m_assets; }
    const catalogue& types() const { return m_types; }
    int layer(std::string_view name) const;

    // Ray and line casts in world units (see physics_world).
    std::optional<raycast_hit> ray_cast(vec2 origin, vec2 dir, float length,
                                        std::uint32_t mask) const {
        return m_physics->ray_cast(origin, dir, length, mask);
    }
    std::optional<raycast_hit> line_cast(vec2 from, vec2 to, std::uint32_t mask) const {
        return m_physics->line_cast(from, to, mask);
    }
    // Every layer but the one that ray casts ignore.
    std::uint32_t raycast_mask() const;

    // A slot shared by all behaviours of this world, such as a scene's single manager.
    template <class T>
    ref<T>& shared_slot() {
        auto& p = m_shared[typeid(T)];
        if (!p) p = std::make_shared<ref<T>>();
        return *std::static_pointer_cast<ref<T>>(p);
    }

    // ---- reporting ----
    void add_observer(world_observer* o) { m_observers.push_back(o); }
    void remove_observer(world_observer* o);
    void log(const entity* source, std::string_view line);
    void error(const entity* source, std::string_view message);
    template <class F>
    void notify(F&& f) {
        for (auto* o : m_observers) f(*o);
    }

    // Runs fn as one event of entity e: a missing reference ends it with one error line.
    template <class F>
    void guarded(entity* e, F&& fn);

private:
    entity* build(const entity_desc& d, entity* parent, std::vector<entity*>& made,
                  const std::string& tmpl, const vec3* position, const vec3* rotation);
    void wire(const entity_desc& d, std::vector<entity*>& made, std::size_t& next);
    void create_steps(const std::vector<entity*>& made);
    void run_starts();
    void physics_step();
    void dispatch(const contact_event& ev);
    void deliver(const collider_ref& self_side, const collider_ref& other,
                 contact_event::kind what);
    void run_due();
    void run_sequence(entity* e, sequence::handle_type h);
    void press_buttons();
    void end_of_frame();
    void remove_marked();
    void drop_pending_of_removed(const std::vector<entity*>& gone);
    void unload_all();
    void free_entity(entity* e);
    void do_load(const scene_desc& scene, int build_index);
    const scene_desc* scene_by_name(std::string_view name) const;

    const asset_library& m_assets;
    const catalogue& m_types;
    std::unique_ptr<physics_world> m_physics;
    input_state m_input;
    input_feed m_feed;
    random_source m_random;
    std::unique_ptr<headless_ads> m_headless_ads;
    std::unique_ptr<headless_browser> m_headless_browser;
    ads_service* m_ads;
    kairon::browser* m_browser;
    std::vector<world_observer*> m_observers;

    entity_slots m_slots;
    std::vector<entity*> m_order;          // live entities, creation order
    std::vector<entity*> m_to_start;       // created, not yet started
    std::vector<entity*> m_physics_order;  // live entities with a physics step, creation order
    // The frame steps of live entities, creation order: each behaviour with one of its own,
    // `first` on the first of its entity's (where whether the entity runs is decided).
    struct frame_hook {
        entity* owner;
        behaviour* hook;
        bool first;
    };
    std::vector<frame_hook> m_frame_order;
    std::vector<entity*> m_animated;  // live entities with an animator, creation order
    bool m_removal_pending = false;
    call_queue m_queue;
    std::vector<call_queue::entry> m_due;  // the calls of this frame, being run
    std::map<std::type_index, std::shared_ptr<void>> m_shared;

    double m_time = 0;
    double m_physics_time = 0;  // time of the next physics step
    float m_delta = 0;
    std::uint64_t m_frames = 0;
    bool m_in_frame = false;  // inside frame(): a load there is counted with its frame

    std::string m_scene_name;
    const scene_desc* m_scene = nullptr;  // the active scene, for reload_scene
    int m_scene_index = -1;
    const scene_desc* m_load_request = nullptr;
    int m_load_request_index = -1;
    std::vector<std::pair<int, vec2>> m_button_presses;  // touch id, where it began
};

template <class F>
void world::guarded(entity* e, F&& fn) {
    try {
        fn();
    } catch (const missing_reference& err) {
        error(e, err.what());
    }
}

// What the loader gives the world: the project, its templates and scenes.
struct asset_library {
    kairon::project project;
    std::map<std::string, std::unique_ptr<sprite_sheet>, std::less<>> sheets;  // by name
    std::map<std::string, std::unique_ptr<entity_template>, std::less<>> templates;
    std::map<std::string, std::unique_ptr<scene_desc>, std::less<>> scenes;
    // Set when scenes are read as the world first names them (load_assets_on_demand): reads
    // the scene the project names so into `scenes` and gives it, or null for a name the project
    // does not give; a bad file throws load_error.
    std::function<const scene_desc*(std::string_view name)> read_scene;
};

}  // namespace kairon
