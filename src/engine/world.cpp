/*
 * Builds entities from their descriptions, drives their behaviours frame by frame, and removes
 * them or changes the scene at the end of a frame. Creation runs in passes: build(), wire(),
 * create_steps(), and later run_starts(). frame() goes through input, buttons, starts, fixed
 * physics steps, frame steps, due calls, animators and end_of_frame(), in that order. The lists
 * m_order, m_to_start, m_physics_order, m_frame_order and m_animated hold plain entity pointers,
 * so destroy() just marks, and the freeing waits until those lists have been purged.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kairon {
namespace {
// Slack for comparing the physics clock with the frame clock, so that rounding does not put off a
// step that is due now.
constexpr double k_epsilon = 1e-9;
constexpr std::size_t k_prefetch = 16;  // frame steps ahead
}  // namespace

// Counts the bodies and shapes a description and its children will need, so that instantiate() can
// refuse before it builds anything. `carried` says that an ancestor has a body: colliders then
// ride on that one, while colliders with no carrier need a body of their own.
physics_need physics_need_of(const entity_desc& d, bool carried) {
    physics_need n;
    const bool own_body = d.body || (!d.colliders.empty() && !carried);
    n.bodies = own_body ? 1 : 0;
    // An edge chain takes one shape per segment: 5 points make 4.
    for (const auto& c : d.colliders)
        n.shapes += c.shape == shape_kind::edge_chain ? c.points.size() - 1 : 1;
    for (const auto& c : d.children) n += physics_need_of(c, carried || own_body);
    return n;
}

// m_ads and m_browser start out pointing at the headless services, which the world owns.
world::world(const asset_library& assets, const catalogue& types, std::uint64_t seed)
    : m_assets(assets),
      m_types(types),
      m_physics(std::make_unique<physics_world>(assets.project.physics)),
      m_random(seed),
      m_headless_ads(std::make_unique<headless_ads>(*this)),
      m_headless_browser(std::make_unique<headless_browser>(*this)),
      m_ads(m_headless_ads.get()),
      m_browser(m_headless_browser.get()),
      m_queue(m_slots) {
    // Bit b of matrix[a] says whether layers a and b collide; there are 32 layers, one for each
    // bit of a mask.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            m_physics->set_collides(a, b, (assets.project.matrix[a] >> b) & 1u);
    m_input.on_vibrate = [this] { notify([](world_observer& o) { o.on_vibrate(); }); };
}

world::~world() {
    // Nothing runs after this: Box2D's world can go at once rather than body by body, and the
    // entities need not leave their parents, the physics world or the table of handles, which
    // all go with the world. The calls and sequences go first: a sequence's frame may point
    // into its behaviour.
    m_physics->drop_all();
    m_queue.clear();
    // build() lists a parent before its children, so going backwards deletes children first.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) delete *it;
}

const kairon::project& world::project() const {
    return m_assets.project;
}

int world::layer(std::string_view name) const {
    return m_assets.project.layer(name);
}

// Has a bit set for each layer except the one the project excludes from raycasts.
std::uint32_t world::raycast_mask() const {
    return ~layer_mask(m_assets.project.raycast_ignore_layer);
}

void world::remove_observer(world_observer* o) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

void world::log(const entity* source, std::string_view line) {
    notify([&](world_observer& o) { o.on_log(source, line); });
}

void world::error(const entity* source, std::string_view message) {
    notify([&](world_observer& o) { o.on_error(source, message); });
}

// ---------------------------------------------------------------- creation

entity* world::build(const entity_desc& d, entity* parent, std::vector<entity*>& made,
                     const std::string& tmpl, const vec3* position, const vec3* rotation) {
    // Goes depth first and appends to `made` in that order, which wire() must walk in the same
    // way. No behaviour hook runs yet, and fields wait for wire(), as they may refer to entities
    // not built so far. `position` and `rotation`, when given, replace the description's for this
    // entity but not for its children.
    auto* e = new entity(*this, d.name);
    e->m_id.table = &m_slots;
    // The index and generation together identify the entity: run_due() looks entries up by both,
    // so one left from an earlier user of the slot does not match.
    e->m_id.index = m_slots.acquire(e, e->m_id.generation);
    e->m_tag = d.tag;
    e->m_layer = d.layer;
    e->m_active = d.active;
    e->m_position = position ? *position : d.position;
    e->m_rotation = rotation ? *rotation : d.rotation;
    // An entity's own template name wins; otherwise it takes the one handed down from the root.
    e->m_template = d.template_name.empty() ? tmpl : d.template_name;
    // Points into the description, as m_sprite and m_ui do below, so the description must outlive
    // the entity.
    e->m_display_name = &d.display_name;
    e->m_parent = parent;
    if (parent) parent->m_children.push_back(e);
    made.push_back(e);
    m_order.push_back(e);

    for (std::size_t i = 0; i < d.audio.size(); ++i)
        e->m_audio.push_back(std::make_unique<audio_source>(*e, static_cast<int>(i), d.audio[i]));
    if (d.animator) e->m_animator = std::make_unique<kairon::animator>(*e, *d.animator);
    if (d.sprite) e->m_sprite = &*d.sprite;
    if (d.ui) {
        e->m_ui = &*d.ui;
        if (d.ui->has_slider) {
            e->m_slider = std::make_unique<slider>();
            // The range goes in before the value, which set_value() keeps within it: in the
            // default range of 0..1 a value of 50 would be cut to 1.
            e->m_slider->set_minimum(d.ui->slider_min);
            e->m_slider->set_maximum(d.ui->slider_max);
            e->m_slider->set_value(d.ui->slider_value);
        }
        if (d.ui->has_image) {
            e->m_image = std::make_unique<image>();
            e->m_image->set_colour(d.ui->image_colour);
        }
        if (d.ui->has_joystick) e->m_joystick = std::make_unique<joystick>(*e);
    }
    if (e->m_animator) m_animated.push_back(e);
    bool steps = false, first = true;
    for (const auto& bd : d.behaviours) {
        // One behaviour with a physics step is enough to list the entity, once; physics_step()
        // then calls all its behaviours.
        steps = steps || bd.type->physics_step;
        auto b = m_types.make(*bd.type);
        b->m_entity = e;
        b->m_type = bd.type;
        if (bd.type->frame_step) {
            // `first` marks the entity's first hook, where frame() decides whether the entity
            // runs. The plain pointer stays good when the unique_ptr moves into m_behaviours
            // below.
            m_frame_order.push_back({e, b.get(), first});
            first = false;
        }
        e->m_behaviours.push_back(std::move(b));
    }
    if (steps) m_physics_order.push_back(e);
    if (d.body) m_physics->add_body(*e, *d.body);
    e->m_colliders.reserve(d.colliders.size());
    for (std::size_t i = 0; i < d.colliders.size(); ++i) {
        collider c;
        c.desc = d.colliders[i];
        c.index = static_cast<int>(i);
        e->m_colliders.push_back(std::move(c));
    }
    m_physics->add_colliders(*e);
    // Children come after the entity's own body and colliders, so a carrying body is there before
    // the colliders that ride on it.
    for (const auto& c : d.children) build(c, e, made, tmpl, nullptr, nullptr);
    return e;
}

// Second pass over the same descriptions, run once the whole instance exists so that a field can
// refer to any entity in it. `next` counts through `made` in build() order: a root with children A
// (holding B) and C is root, A, B, C. Changing the order in one function without the other would
// give fields to the wrong entities.
void world::wire(const entity_desc& d, std::vector<entity*>& made, std::size_t& next) {
    entity* e = made[next++];
    const instance_scope scope{&made};
    for (std::size_t i = 0; i < d.behaviours.size(); ++i)
        for (const auto& v : d.behaviours[i].fields) v.field->apply(*e->m_behaviours[i], v, scope);
    if (d.ui && d.ui->has_button) {
        // Kept as a handle, so that press_buttons() can tell when the target has gone.
        if (entity* t = scope.at(d.ui->button_target)) e->m_button_target = t->handle();
    }
    for (const auto& c : d.children) wire(c, made, next);
}

// Runs on_create for the whole instance, inactive entities included, and queues them for on_start.
// Entities that a hook spawns go into a list of their own, so the loop over `made` is not
// disturbed.
void world::create_steps(const std::vector<entity*>& made) {
    for (entity* e : made) {
        for (auto& b : e->m_behaviours) guarded(e, [&] { b->on_create(); });
        m_to_start.push_back(e);
    }
}

ref<entity> world::instantiate(const template_ref& t, vec3 position, vec3 rotation) {
    return instantiate(*t, position, rotation);
}

ref<entity> world::instantiate(const entity_template& t, vec3 position, vec3 rotation) {
    // The whole tree is counted first, so a refusal leaves nothing half built. Reaching a limit
    // exactly is allowed.
    const physics_need need = physics_need_of(t.root);
    if (m_physics->body_count() + need.bodies > k_max_bodies ||
        m_physics->shape_count() + need.shapes > k_max_shapes) {
        error(nullptr, "cannot spawn \"" + t.name + "\": the world would hold more than " +
                           std::to_string(k_max_bodies) + " physics bodies or " +
                           std::to_string(k_max_shapes) + " shapes");
        return {};
    }
    std::vector<entity*> made;
    entity* root = build(t.root, nullptr, made, t.name, &position, &rotation);
    std::size_t next = 0;
    wire(t.root, made, next);
    // Told before on_create runs, so that whatever on_create spawns or logs is reported after its
    // own entity's spawn.
    notify([&](world_observer& o) { o.on_spawn(*root, t.name, position, rotation); });
    create_steps(made);
    return root->handle();
}

// Marks the entity and its descendants; remove_marked() frees them at the end of the frame. Until
// then pointers held by running loops stay valid, and a second call does nothing.
void world::destroy(entity& e) {
    if (e.m_destroyed) return;
    e.m_destroyed = true;
    m_removal_pending = true;
    for (entity* c : e.m_children) destroy(*c);
}

// ---------------------------------------------------------------- lookup

ref<entity> world::find_with_tag(std::string_view tag) const {
    // Searches in creation order, so the oldest active entity with the tag wins.
    for (entity* e : m_order)
        if (e->m_tag == tag && e->active()) return e->handle();
    return {};
}

// Resolves a path one name at a time: "hud/bar" finds a root called "hud", then its child "bar".
// Among roots of the same name the oldest is taken, and the others are not tried if the rest of
// the path fails. Unlike find_with_tag(), it does not ask whether an entity is active.
ref<entity> world::find(std::string_view path) const {
    entity* at = nullptr;
    std::size_t start = 0;
    // Equality is let through so that a trailing slash looks for a child with an empty name and is
    // not ignored.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view name = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        entity* found = nullptr;
        if (!at) {
            for (entity* e : m_order)
                if (!e->m_parent && e->m_name == name) {
                    found = e;
                    break;
                }
        } else {
            found = at->child(name);
        }
        if (!found) return {};
        at = found;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return at ? at->handle() : ref<entity>{};
}

// ---------------------------------------------------------------- scheduling

void world::call_later(behaviour& b, std::string_view method, float seconds) {
    // Looked up when the call is scheduled, so a wrong name is reported at once and the queue
    // needs to hold just an index.
    const std::uint32_t m = b.type().method_of(method);
    if (m == behaviour_type::no_method) {
        error(&b.self(), "unknown method \"" + std::string(method) + "\" of " + b.type().name);
        return;
    }
    call_later(b, m, seconds);
}

// Out of the way of the scheduling below, which every call goes through.
[[gnu::cold, gnu::noinline]] static void refuse_delay(world& w, behaviour& b, std::uint32_t m) {
    w.error(&b.self(), "delay of \"" + b.type().methods[m].name + "\" is not a finite number");
}

void world::call_later(behaviour& b, std::uint32_t method, float seconds) {
    if (!std::isfinite(seconds)) {
        refuse_delay(*this, b, method);
        return;
    }
    // A negative delay counts as 0. During a physics step m_time is the step's time, so the delay
    // is counted from there.
    m_queue.push_call(m_time + std::max(0.0f, seconds), b.self().id(), &b, method);
    // m_pending must match the entity's entries in the queue: pushes raise it and run_due() lowers
    // it. If it read 0 too early, drop_pending_of_removed() would leave entries behind.
    ++b.self().m_pending;
}

void world::start_sequence(behaviour& b, sequence s) {
    // Takes over the coroutine frame, which run_sequence() either queues or destroys. The sequence
    // runs at once, up to its first wait.
    auto h = s.release();
    if (!h) return;
    run_sequence(&b.self(), h);
}

void world::run_sequence(entity* e, sequence::handle_type h) {
    h.resume();
    if (!h.done()) {
        // A wait that is not finite becomes 0, where call_later() refuses the call: the suspended
        // frame has to be queued or it would leak.
        const float w = h.promise().wait_seconds;
        m_queue.push_sequence(m_time + (std::isfinite(w) ? std::max(0.0f, w) : 0.0f), e->id(), h);
        ++e->m_pending;
        return;
    }
    // Copied out first, because the promise lives in the frame that destroy() frees.
    std::exception_ptr failure = h.promise().failure;
    h.destroy();
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const missing_reference& err) {
        error(e, err.what());  // ends this sequence only
    }
}

void world::invoke(behaviour& b, std::string_view method) {
    const method_info* m = b.type().method(method);
    if (!m) {
        error(&b.self(), "unknown method \"" + std::string(method) + "\" of " + b.type().name);
        return;
    }
    guarded(&b.self(), [&] { m->invoke(b); });
}

void world::run_due() {
    // Calls scheduled while these run wait for the next frame, even with no delay, so a
    // method that reschedules itself cannot hold the frame.
    m_queue.take_due(m_time, m_queue.next_order(), m_due);
    for (const call_queue::entry& p : m_due) {
        entity* e = m_slots.resolve(p.index, p.generation);
        // Lowered before the call, since the entry has already left the queue and the method may
        // schedule a new one.
        if (e) --e->m_pending;
        if (p.is_sequence()) {
            auto h = sequence::handle_type::from_address(const_cast<void*>(p.frame));
            if (e)
                run_sequence(e, h);
            else
                h.destroy();  // its entity went: the sequence goes with it
            continue;
        }
        // The entry's target is a plain pointer to a behaviour, good only while its entity still
        // exists.
        if (!e) continue;
        const method_info& m = p.target->type().methods[p.method];
        guarded(e, [&] { m.invoke(*p.target); });
    }
    m_due.clear();
}

// ---------------------------------------------------------------- the frame

void world::run_starts() {
    // Starting may create more entities; they wait for the next frame.
    std::vector<entity*> batch;
    // Empties the list before any hook runs, so entities made by on_start wait for the next
    // run_starts(), which may come before a physics step of this same frame.
    batch.swap(m_to_start);
    for (entity* e : batch) {
        if (!e->m_id.resolve()) continue;
        if (!e->active()) {
            m_to_start.push_back(e);  // starts once it is active
            continue;
        }
        // Until this is set, frame() and physics_step() pass the entity over.
        e->m_started = true;
        for (auto& b : e->m_behaviours) guarded(e, [&] { b->on_start(); });
    }
}

// Tells one side of a contact about the other: first the entity that has the collider, then the
// one whose body carries it, if that is a different entity.
void world::deliver(const collider_ref& self_side, const collider_ref& other,
                    contact_event::kind what) {
    entity* e = self_side.owner.resolve();
    if (!e) return;
    auto hook = [&](entity* target) {
        for (std::size_t i = 0; i < target->m_behaviours.size(); ++i) {
            behaviour* b = target->m_behaviours[i].get();
            guarded(target, [&] {
                switch (what) {
                    case contact_event::kind::trigger_begin:
                        b->on_trigger_begin(other);
                        break;
                    case contact_event::kind::trigger_end:
                        b->on_trigger_end(other);
                        break;
                    case contact_event::kind::contact_begin:
                        b->on_contact_begin(other);
                        break;
                    case contact_event::kind::contact_end:
                        b->on_contact_end(other);
                        break;
                }
            });
            // Stops once a hook has made the collider's owner unresolvable, so later behaviours do
            // not get an event from a lost collider.
            if (!self_side.owner.resolve()) return;
        }
    };
    hook(e);
    // The body's entity hears about the colliders that ride on it.
    if (e->m_carrier && &e->m_carrier->owner() != e) hook(&e->m_carrier->owner());
}

// Both sides hear of the event, each with the other's collider as the argument.
void world::dispatch(const contact_event& ev) {
    deliver(ev.a, ev.b, ev.what);
    deliver(ev.b, ev.a, ev.what);
}

void world::physics_step() {
    // Only entities with a physics step of their own: for the others it does nothing.
    const std::size_t count = m_physics_order.size();
    // The count is fixed beforehand and entries are read by index, because a hook may spawn
    // entities and make the vector reallocate; the new ones wait for the next step.
    for (std::size_t i = 0; i < count; ++i) {
        entity* e = m_physics_order[i];
        if (!e->m_started || !e->active()) continue;
        for (auto& b : e->m_behaviours) guarded(e, [&] { b->on_physics_step(); });
    }
    // Follows the hooks, so that the step works with what they have just set.
    m_physics->sync_before_step();
    m_physics->step(m_physics->settings().step);
    m_physics->sync_after_step();
    if (m_physics->take_contact_overflow())
        error(nullptr, "more than " + std::to_string(k_max_contacts) +
                           " physics contacts at once: colliders that begin to touch pass through "
                           "until there are fewer");
    // Events go out after the step and the sync that follows it, so hooks can spawn or destroy
    // entities without a step in progress.
    for (const contact_event& ev : m_physics->take_events()) dispatch(ev);
}

// A button is pressed when a touch both begins and ends inside its rectangle. m_button_presses
// keeps where a touch began, by its id, from one frame to the next.
void world::press_buttons() {
    const int sw = m_input.screen_width(), sh = m_input.screen_height();
    for (const touch& t : m_input.touches()) {
        if (t.phase == touch_phase::began) {
            m_button_presses.emplace_back(t.id, t.position);
            continue;
        }
        if (t.phase != touch_phase::ended && t.phase != touch_phase::canceled) continue;
        auto it = std::find_if(m_button_presses.begin(), m_button_presses.end(),
                               [&](auto& p) { return p.first == t.id; });
        // The start may be unknown, for example when a scene change has cleared the list while the
        // finger was down.
        if (it == m_button_presses.end()) continue;
        const vec2 began = it->second;
        m_button_presses.erase(it);
        if (t.phase == touch_phase::canceled) continue;
        // Pressing may spawn entities, so the count is fixed and m_order is read by index. The
        // loop goes on after a hit, so overlapping buttons are all pressed.
        const std::size_t count = m_order.size();
        for (std::size_t i = 0; i < count; ++i) {
            entity* e = m_order[i];
            if (!e->m_ui || !e->m_ui->has_button || !e->active() || e->m_destroyed) continue;
            const rect r = ui_rect(*e->m_ui, static_cast<float>(sw), static_cast<float>(sh));
            // Sliding off before letting go, or sliding on from outside, does not count as a
            // press.
            if (!r.contains(began) || !r.contains(t.position)) continue;
            entity* target = e->m_button_target.get();
            if (!target) {
                error(e, "button target is missing");
                continue;
            }
            for (auto& b : target->m_behaviours)
                if (b->type().name == e->m_ui->button_behaviour) {
                    // Only the first behaviour of the named type is called.
                    invoke(*b, e->m_ui->button_method);
                    break;
                }
        }
    }
}

void world::frame(float dt) {
    // The negated test also catches NaN, which would otherwise spoil the clock for good.
    if (!(dt > 0) || !std::isfinite(dt))
        throw std::invalid_argument("frame time must be a positive number of seconds");
    // While m_frames is 0 the clock stays put, so the first frame runs at the starting time.
    if (m_frames > 0) m_time += dt;
    m_delta = dt;

    m_feed.begin_frame(m_time, dt, m_input);
    press_buttons();
    run_starts();

    const double step = m_physics->settings().step;
    // Catches up in fixed steps, as many as the frame time calls for. With both clocks at 0 and a
    // step of 0.02, the first frame takes one step; a second of 0.05 s takes those at 0.02 and
    // 0.04, leaving 0.06 for the next frame.
    while (m_physics_time <= m_time + k_epsilon) {
        // What a physics event made starts before the next step, not in the middle of its events.
        run_starts();
        const double frame_time = m_time;
        // Hooks and calls made during the step see the step's own time and length; the frame's are
        // put back afterwards.
        m_time = m_physics_time;
        m_delta = static_cast<float>(step);
        physics_step();
        m_time = frame_time;
        m_delta = dt;
        m_physics_time += step;
    }

    // Only behaviours with a frame step of their own, and only entities with an animator below:
    // the others have nothing to do, and a world of sleeping scenery costs nothing a frame.
    // Whether an entity runs is decided once, before the first of its steps, as for the
    // physics step: a behaviour that turns its entity off still lets the others run this frame.
    const std::size_t count = m_frame_order.size();
    // Carries over from one hook to the next, which works because build() places an entity's hooks
    // side by side. Keep them adjacent if the list is ever reordered.
    bool runs = false;
    for (std::size_t i = 0; i < count; ++i) {
        // The steps read their entity and behaviour from all over the heap: ask for them early.
        if (i + k_prefetch < count) {
            // Only a hint to the processor; it does not change what runs.
            __builtin_prefetch(m_frame_order[i + k_prefetch].owner);
            __builtin_prefetch(m_frame_order[i + k_prefetch].hook);
        }
        const frame_hook h = m_frame_order[i];  // a step may make entities and grow the list
        entity* e = h.owner;
        if (h.first) runs = e->m_started && e->active();
        if (runs) guarded(e, [&] { h.hook->on_frame(); });
    }

    // Follows the frame steps, so a call they schedule with no delay still runs in this frame.
    run_due();

    // An animation event may make entities: those with an animator advance in this pass too.
    for (std::size_t i = 0; i < m_animated.size(); ++i) {
        entity* e = m_animated[i];
        if (e->active()) e->m_animator->advance(dt);
    }

    // Lets clock() tell that the frame count is about to go up, for a scene loaded by
    // end_of_frame().
    m_in_frame = true;
    end_of_frame();
    m_in_frame = false;
    ++m_frames;
}

// ---------------------------------------------------------------- removal and scenes

void world::free_entity(entity* e) {
    m_physics->remove(*e);
    // A parent that is itself marked goes in the same pass, so its list of children need not be
    // kept right.
    if (e->m_parent && !e->m_parent->m_destroyed) {
        auto& siblings = e->m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), e), siblings.end());
    }
    // The slot is released first, so that no lookup can reach the entity once it is deleted.
    m_slots.release(e->m_id.index);
    delete e;
}

void world::remove_marked() {
    if (!m_removal_pending) return;
    m_removal_pending = false;
    std::vector<entity*> gone;
    for (entity* e : m_order)
        if (e->m_destroyed) {
            gone.push_back(e);
            // Observers are told while the entity and its relatives are still whole.
            notify([&](world_observer& o) { o.on_destroy(*e); });
        }
    // The lists must be purged before anything is freed, since the tests read m_destroyed through
    // the pointers. A new list of entity pointers needs a line here and in unload_all().
    std::erase_if(m_order, [](entity* e) { return e->m_destroyed; });
    std::erase_if(m_to_start, [](entity* e) { return e->m_destroyed; });
    std::erase_if(m_physics_order, [](entity* e) { return e->m_destroyed; });
    std::erase_if(m_frame_order, [](const frame_hook& h) { return h.owner->m_destroyed; });
    std::erase_if(m_animated, [](entity* e) { return e->m_destroyed; });
    drop_pending_of_removed(gone);
    // Children before parents, so a body goes after the colliders that ride on it.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) free_entity(*it);
}

// Pending calls and sequences go with their entity, now: a sequence's frame may hold things
// that point into its behaviour, and a long wait must not keep it (or its queue entry) alive.
// The queue links each entity's entries together, so a removal costs what that entity has
// pending, and the common one (a spent shot, an explosion whose last call just ran) nothing.
void world::drop_pending_of_removed(const std::vector<entity*>& gone) {
    for (entity* e : gone)
        if (e->m_pending > 0) {
            m_queue.drop_owner(e->m_id.index);
            e->m_pending = 0;
        }
}

// Drops the whole scene without sending on_destroy for its entities, unlike remove_marked(). The
// queue goes first, because sequence frames may point into behaviours.
void world::unload_all() {
    m_queue.clear();
    std::vector<entity*> gone;
    gone.swap(m_order);
    // Marking them all lets free_entity() skip taking each child out of its parent's list.
    for (entity* e : gone) e->m_destroyed = true;
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) free_entity(*it);
    m_to_start.clear();
    m_physics_order.clear();
    m_frame_order.clear();
    m_animated.clear();
    m_button_presses.clear();
    m_removal_pending = false;
}

void world::end_of_frame() {
    // Removal precedes loading, so entities destroyed in this frame still get their on_destroy
    // notice.
    remove_marked();
    if (m_load_request) {
        const scene_desc* s = m_load_request;
        const int index = m_load_request_index;
        // Cleared before the load, so that a load requested by the new scene's on_create or
        // on_start is kept for the end of a later frame.
        m_load_request = nullptr;
        do_load(*s, index);
    }
}

// Looks among the scenes already held, then asks the reader if there is one; null when neither has
// it.
const scene_desc* world::scene_by_name(std::string_view name) const {
    auto it = m_assets.scenes.find(name);
    if (it != m_assets.scenes.end()) return it->second.get();
    return m_assets.read_scene ? m_assets.read_scene(name) : nullptr;
}

void world::load_scene(std::string_view name) {
    const scene_desc* s = scene_by_name(name);
    if (!s) {
        error(nullptr, "no scene named \"" + std::string(name) + "\"");
        return;
    }
    // Just noted for end_of_frame(), because loading frees the entities whose code may be making
    // this call. A later request in the same frame replaces this one.
    m_load_request = s;
    m_load_request_index = m_assets.project.build_index(name);
}

void world::load_scene(int build_index) {
    const auto& order = m_assets.project.build_order;
    if (build_index < 0 || build_index >= static_cast<int>(order.size())) {
        error(nullptr, "no scene at build index " + std::to_string(build_index));
        return;
    }
    load_scene(order[static_cast<std::size_t>(build_index)]);
}

void world::reload_scene() {
    if (!m_scene) {
        error(nullptr, "no scene to load again");
        return;
    }
    // Uses the description again through the stored pointer, so it must stay alive for as long as
    // its scene is the current one.
    m_load_request = m_scene;
    m_load_request_index = m_scene_index;
}

// Loads at once and frees the present entities, so it must not be called from a behaviour's hook.
// An unknown name throws here, where load_scene() reports an error.
void world::load_scene_now(std::string_view name) {
    const scene_desc* s = scene_by_name(name);
    if (!s) throw std::invalid_argument("no scene named \"" + std::string(name) + "\"");
    do_load(*s, m_assets.project.build_index(name));
}

void world::load_scene_now(const scene_desc& scene, int build_index) {
    do_load(scene, build_index);
}

void world::load_scene_now(const scene_desc& scene, int build_index, const world_clock& at) {
    // The clocks and the random state are set before loading, so on_create and on_start run with
    // the values of the saved moment.
    m_time = at.time;
    m_physics_time = at.physics_time;
    m_random.set_state(at.random);
    m_frames = at.frames;
    do_load(scene, build_index);
    // The load itself runs under the saved frame count and the next frame under next_frames. A
    // clock taken at the end of frame 41 has 41 and 42.
    m_frames = at.next_frames;
}

world_clock world::clock() const {
    world_clock c;
    c.time = m_time;
    c.physics_time = m_physics_time;
    c.frames = m_frames;
    // During end_of_frame() the counter has not gone up yet, so the next frame's number is one
    // more.
    c.next_frames = m_frames + (m_in_frame ? 1 : 0);
    c.random = m_random.state();
    return c;
}

void world::do_load(const scene_desc& scene, int build_index) {
    // Sent before unloading, while the old scene's entities still exist; the first load has no
    // scene to leave.
    if (m_scene) notify([](world_observer& o) { o.on_scene_leaving(); });
    unload_all();
    m_scene_name = scene.name;
    m_scene = &scene;
    m_scene_index = build_index;
    notify([&](world_observer& o) { o.on_scene(scene.name, build_index); });
    std::vector<entity*> made;
    // All roots share one `made` list, and `next` runs on across them, so fields can refer to
    // entities anywhere in the scene.
    for (const auto& d : scene.entities) build(d, nullptr, made, {}, nullptr, nullptr);
    std::size_t next = 0;
    for (const auto& d : scene.entities) wire(d, made, next);
    create_steps(made);
    // Active entities start as part of the load and do not wait for the next frame; inactive ones
    // stay queued.
    run_starts();
}

}  // namespace kairon
