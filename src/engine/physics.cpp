#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "engine/entity.h"

namespace kairon {
namespace {

constexpr float k_deg = 3.14159265358979323846f / 180.0f;

collider* collider_of(b2Fixture* f) {
    // Box2D keeps user data as a uintptr_t.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<collider*>(f->GetUserData().pointer);
}

collider_ref ref_of(const collider& c) {
    return {c.owner->id(), c.index, c.desc.trigger};
}

bool pure_roll(vec3 r) {
    return r.x == 0 && r.y == 0;
}

// Box2D fills its process-wide table of contact makers the first time any world makes a
// contact, without a lock, so worlds stepping on several threads could race there. Fill it
// once, before the first world exists: a throwaway world with two overlapping circles.
void ready_shared_contact_tables() {
    static std::once_flag once;
    std::call_once(once, [] {
        b2World w(b2Vec2(0, 0));
        b2BodyDef def;
        def.type = b2_dynamicBody;
        b2CircleShape circle;
        circle.m_radius = 1;
        w.CreateBody(&def)->CreateFixture(&circle, 1);
        w.CreateBody(&def)->CreateFixture(&circle, 1);
        w.Step(0.01f, 1, 1);
    });
}

b2BodyType native_type(body_type t) {
    switch (t) {
        case body_type::static_body:
            return b2_staticBody;
        case body_type::kinematic:
            return b2_kinematicBody;
        case body_type::dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

// 2x2 linear part and offset mapping a collider's own frame into its body's frame.
struct placement {
    float a00 = 1, a01 = 0, a10 = 0, a11 = 1, tx = 0, ty = 0;
    b2Vec2 apply(vec2 v) const { return {a00 * v.x + a01 * v.y + tx, a10 * v.x + a11 * v.y + ty}; }
};

placement place(const collider& c) {
    // Walk from the collider's entity up to the body's entity, composing local transforms,
    // so the result does not depend on where the body is (and stays bit-stable as it moves).
    const entity* carrier = &c.attached->owner();
    mat3 m;
    vec3 t;
    for (const entity* e = c.owner; e != carrier; e = e->parent()) {
        const mat3 local = rotation_from_euler(e->local_rotation());
        t = local * t + e->local_position();
        m = local * m;
    }
    // The carrier's own turn: a pure roll is the body's angle; any other turn (a mirror on y)
    // is baked into the shapes.
    const vec3 cr = carrier->rotation();
    if (!pure_roll(cr)) {
        const mat3 cm = carrier->world_matrix();
        t = cm * t;
        m = cm * m;
    }
    return {m(0, 0), m(0, 1), m(1, 0), m(1, 1), t.x, t.y};
}

// A box turned edge-on (90 degrees about x or y) or smaller than Box2D's tolerance would be a
// line or a point, which Box2D refuses (it asserts). Such a box keeps its centre and the
// direction and length of its longer side, and gets the smallest thickness Box2D accepts.
void fit_box(b2Vec2 v[4]) {
    const float thin = b2_linearSlop;
    const b2Vec2 a = v[1] - v[0], b = v[3] - v[0];
    const float la = a.Length(), lb = b.Length();
    const float longest = std::max(la, lb);
    if (la >= thin && lb >= thin && std::fabs(b2Cross(a, b)) >= thin * longest) return;
    const b2Vec2 centre = 0.5f * (v[0] + v[2]);
    b2Vec2 u = la >= lb ? a : b;
    if (longest >= thin) {
        u *= 1.0f / longest;
    } else {
        u.Set(1, 0);
    }
    const b2Vec2 half_long = (0.5f * std::max(longest, thin)) * u;
    const b2Vec2 half_thin = (0.5f * thin) * b2Vec2(-u.y, u.x);
    v[0] = centre - half_long - half_thin;
    v[1] = centre + half_long - half_thin;
    v[2] = centre + half_long + half_thin;
    v[3] = centre - half_long + half_thin;
}

}  // namespace

ref<entity> collider_ref::entity() const {
    kairon::entity* e = owner.resolve();
    return e ? e->handle() : ref<kairon::entity>{};
}

class physics_world::listener : public b2ContactListener {
public:
    std::vector<contact_event> events;
    bool muted = false;

    void BeginContact(b2Contact* c) override { push(c, true); }
    void EndContact(b2Contact* c) override { push(c, false); }

private:
    void push(b2Contact* c, bool begin) {
        if (muted) return;
        const collider* a = collider_of(c->GetFixtureA());
        const collider* b = collider_of(c->GetFixtureB());
        const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        contact_event::kind k =
            trigger
                ? (begin ? contact_event::kind::trigger_begin : contact_event::kind::trigger_end)
                : (begin ? contact_event::kind::contact_begin : contact_event::kind::contact_end);
        events.push_back({k, ref_of(*a), ref_of(*b)});
    }
};

class physics_world::filter : public b2ContactFilter {
public:
    filter(const std::uint32_t* matrix, const b2World& world) : m_matrix(matrix), m_world(world) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const collider* a = collider_of(fa);
        const collider* b = collider_of(fb);
        if (!a->owner->active() || !b->owner->active()) return false;
        const int la = a->owner->layer() & 31, lb = b->owner->layer() & 31;
        if (!((m_matrix[la] >> lb) & 1u)) return false;
        const int count = m_world.GetContactCount();
        if (count < k_max_contacts) {
            if (count < k_max_contacts / 4) armed = true;
            return true;
        }
        // At the limit: no new contact. Box2D asks again about a contact it already has when
        // a fixture is refiltered; that one stays.
        for (const b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next)
            if ((e->contact->GetFixtureA() == fa && e->contact->GetFixtureB() == fb) ||
                (e->contact->GetFixtureA() == fb && e->contact->GetFixtureB() == fa))
                return true;
        if (armed) {
            armed = false;
            overflowed = true;
        }
        return false;
    }
    bool armed = true;
    bool overflowed = false;

private:
    const std::uint32_t* m_matrix;
    const b2World& m_world;
};

physics_world::physics_world(const physics_settings& settings)
    : m_settings((ready_shared_contact_tables(), settings)),
      m_world(std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y))),
      m_listener(std::make_unique<listener>()) {
    std::fill(std::begin(m_matrix), std::end(m_matrix), 0xffffffffu);
    m_filter = std::make_unique<filter>(m_matrix, *m_world);
    m_world->SetContactListener(m_listener.get());
    m_world->SetContactFilter(m_filter.get());
}

physics_world::~physics_world() {
    m_listener->muted = true;
    m_world.reset();
}

void physics_world::set_collides(int a, int b, bool collides) {
    stir();
    if (collides) {
        m_matrix[a] |= 1u << b;
        m_matrix[b] |= 1u << a;
    } else {
        m_matrix[a] &= ~(1u << b);
        m_matrix[b] &= ~(1u << a);
    }
}

void physics_world::add_body(entity& e, const body_desc& desc) {
    stir();
    auto b = std::make_unique<body>();
    b->m_owner = &e;
    b->m_physics = this;
    b->m_type = desc.type;
    const vec3 p = e.position();
    const vec3 r = e.rotation();
    b2BodyDef def;
    def.type = native_type(desc.type);
    def.position.Set(p.x, p.y);
    b->m_rolls = pure_roll(r);
    def.angle = b->m_rolls ? r.z * k_deg : 0.0f;
    def.gravityScale = desc.gravity_scale;
    def.fixedRotation = desc.fixed_rotation;
    def.linearDamping = desc.linear_damping;
    def.bullet = desc.bullet;
    def.enabled = e.active();
    def.userData.pointer = reinterpret_cast<uintptr_t>(b.get());
    b->m_b2 = m_world->CreateBody(&def);
    b->m_place = m_bodies.size();
    m_bodies.push_back(b.get());
    if (desc.type != body_type::static_body) {
        b->m_moving_place = m_moving.size();
        m_moving.push_back({b->m_b2, b.get()});
    }
    e.m_body = std::move(b);
}

// A removed body leaves a hole in the list, which keeps creation order (the order bodies are
// handed to Box2D, which decides the order of new contacts); the holes are closed up once they
// are half the list, so tearing down a scene costs in proportion to its bodies.
void physics_world::forget(body& b) {
    if (b.m_type != body_type::static_body) {
        m_moving[b.m_moving_place] = {nullptr, nullptr};
        if (++m_moving_holes * 2 > m_moving.size()) {
            std::erase_if(m_moving, [](const moving_body& m) { return !m.own; });
            m_moving_holes = 0;
            for (std::size_t i = 0; i < m_moving.size(); ++i) m_moving[i].own->m_moving_place = i;
        }
    }
    m_bodies[b.m_place] = nullptr;
    if (++m_holes * 2 <= m_bodies.size()) return;
    std::erase(m_bodies, nullptr);
    m_holes = 0;
    for (std::size_t i = 0; i < m_bodies.size(); ++i) m_bodies[i]->m_place = i;
}

void physics_world::add_colliders(entity& e) {
    if (e.m_colliders.empty()) return;
    stir();
    body* carrier = nullptr;
    for (entity* a = &e; a && !carrier; a = a->parent()) carrier = a->m_body.get();
    if (!carrier) {
        add_body(e, body_desc{body_type::static_body, 0, true, 0, false});
        e.m_body->m_implicit = true;
        carrier = e.m_body.get();
    }
    e.m_carrier = carrier;
    for (auto& c : e.m_colliders) {
        c.owner = &e;
        c.attached = carrier;
        carrier->m_riders.push_back(&c);
        shape(c, true);
    }
    if (carrier->m_type == body_type::dynamic) carrier->m_b2->ResetMassData();
}

void physics_world::shape(collider& c, bool create) {
    const placement p = place(c);
    const std::array<float, 6> key{p.a00, p.a01, p.a10, p.a11, p.tx, p.ty};
    if (!create && key == c.placed) return;
    c.placed = key;
    const collider_desc& d = c.desc;
    b2Body* b = c.attached->m_b2;

    auto make = [&](const b2Shape& s) {
        if (!create) return;
        b2FixtureDef def;
        def.shape = &s;
        def.isSensor = d.trigger;
        def.density = d.density;
        def.friction = d.friction;
        def.restitution = d.restitution;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures.push_back(b->CreateFixture(&def));
        ++m_shapes;
    };

    switch (d.shape) {
        case shape_kind::box: {
            const float hx = d.size.x / 2, hy = d.size.y / 2;
            b2Vec2 v[4] = {p.apply({d.offset.x - hx, d.offset.y - hy}),
                           p.apply({d.offset.x + hx, d.offset.y - hy}),
                           p.apply({d.offset.x + hx, d.offset.y + hy}),
                           p.apply({d.offset.x - hx, d.offset.y + hy})};
            fit_box(v);
            if (create) {
                b2PolygonShape s;
                s.Set(v, 4);
                make(s);
            } else {
                static_cast<b2PolygonShape*>(c.fixtures[0]->GetShape())->Set(v, 4);
            }
            break;
        }
        case shape_kind::circle: {
            const b2Vec2 centre = p.apply(d.offset);
            if (create) {
                b2CircleShape s;
                s.m_radius = d.radius;
                s.m_p = centre;
                make(s);
            } else {
                static_cast<b2CircleShape*>(c.fixtures[0]->GetShape())->m_p = centre;
            }
            break;
        }
        case shape_kind::edge_chain: {
            // Separate two-sided edges: a ground line stops bodies from either side, whichever
            // way its points were authored.
            for (std::size_t i = 0; i + 1 < d.points.size(); ++i) {
                const b2Vec2 v1 = p.apply(d.points[i] + d.offset),
                             v2 = p.apply(d.points[i + 1] + d.offset);
                if (create) {
                    b2EdgeShape s;
                    s.SetTwoSided(v1, v2);
                    make(s);
                } else {
                    static_cast<b2EdgeShape*>(c.fixtures[i]->GetShape())->SetTwoSided(v1, v2);
                }
            }
            break;
        }
    }
}

void physics_world::remove(entity& e) {
    stir();
    m_listener->muted = true;
    for (auto& c : e.m_colliders) {
        if (c.attached && c.attached->m_b2 && &c.attached->owner() != &e) {
            for (b2Fixture* f : c.fixtures) c.attached->m_b2->DestroyFixture(f);
            auto& riders = c.attached->m_riders;
            riders.erase(std::remove(riders.begin(), riders.end(), &c), riders.end());
        }
        m_shapes -= c.fixtures.size();
        c.fixtures.clear();
        c.attached = nullptr;
    }
    if (e.m_body && e.m_body->m_b2) {
        for (collider* c : e.m_body->m_riders) {
            m_shapes -= c->fixtures.size();  // they go with the body
            c->fixtures.clear();
            c->attached = nullptr;
        }
        m_world->DestroyBody(e.m_body->m_b2);
        e.m_body->m_b2 = nullptr;
        forget(*e.m_body);
    }
    m_listener->muted = false;
}

void physics_world::drop_all() {
    m_listener->muted = true;
    for (body* b : m_bodies) {
        if (!b) continue;
        for (collider* c : b->m_riders) {
            m_shapes -= c->fixtures.size();
            c->fixtures.clear();
            c->attached = nullptr;
        }
        b->m_riders.clear();
        b->m_b2 = nullptr;
    }
    m_bodies.clear();
    m_holes = 0;
    m_moving.clear();
    m_moving_holes = 0;
    m_moved.clear();
    m_touched.clear();
    m_world.reset();
}

void physics_world::refilter(entity& e) {
    stir();
    const bool on = e.active();
    if (e.m_body && e.m_body->m_b2) e.m_body->m_b2->SetEnabled(on);
    for (auto& c : e.m_colliders) {
        for (b2Fixture* f : c.fixtures) f->Refilter();
        // Colliders that rejoin on a sleeping body would meet nothing that sleeps too.
        if (on && c.attached && c.attached->m_b2 && c.attached->m_type != body_type::static_body)
            c.attached->m_b2->SetAwake(true);
    }
    for (entity* child : e.children()) refilter(*child);
}

void physics_world::queue_sync(entity& e) {
    m_moved.push_back(e.id());
}

void physics_world::sync_before_step() {
    if (m_moved.empty()) return;
    m_touched.clear();
    auto touch = [&](body* b) {
        if (!b || !b->m_b2 || b->m_touched) return;
        b->m_touched = true;
        m_touched.push_back(b);
    };
    for (const entity_id& id : m_moved) {
        entity* e = id.resolve();
        if (!e) continue;
        e->m_sync_queued = false;
        touch(e->m_body.get());
        if (!e->m_colliders.empty()) touch(e->m_carrier);
    }
    m_moved.clear();
    // Bodies go to Box2D in creation order, whatever order they moved in: the order of the
    // moves decides the order in which Box2D finds new contacts.
    if (m_touched.size() * 4 > m_bodies.size()) {
        m_touched.clear();
        for (body* b : m_bodies)
            if (b && b->m_touched) m_touched.push_back(b);
    } else {
        std::sort(m_touched.begin(), m_touched.end(),
                  [](const body* x, const body* y) { return x->m_place < y->m_place; });
    }
    for (body* b : m_touched) {
        b->m_touched = false;
        sync_body(*b);
    }
}

void physics_world::sync_body(body& bd) {
    body* b = &bd;
    {
        entity& e = *b->m_owner;
        if (e.m_pose_changed) {
            stir();
            e.m_pose_changed = false;
            const vec3 p = e.position();
            const vec3 r = e.rotation();
            const bool rolls = pure_roll(r);
            b->m_rolls = rolls;
            const float angle = rolls ? r.z * k_deg : 0.0f;
            const b2Vec2 was = b->m_b2->GetPosition();
            // A sleeping body that game code moves must wake, or it passes through what it
            // was moved into: Box2D skips contacts between two sleeping bodies.
            const bool moved = was.x != p.x || was.y != p.y || b->m_b2->GetAngle() != angle;
            b->m_b2->SetTransform({p.x, p.y}, angle);
            if (moved && b->m_type != body_type::static_body) b->m_b2->SetAwake(true);
        }
        bool changed = false;
        for (collider* c : b->m_riders) {
            const auto before = c->placed;
            shape(*c, false);
            changed = changed || before != c->placed;
        }
        if (changed) {
            stir();
            if (b->m_type == body_type::dynamic) b->m_b2->ResetMassData();
            if (b->m_type != body_type::static_body) b->m_b2->SetAwake(true);
            // Re-fit the broad-phase boxes of the reshaped fixtures.
            b->m_b2->SetTransform(b->m_b2->GetPosition(), b->m_b2->GetAngle());
        }
    }
}

void physics_world::step(float dt) {
    if (m_resting) return;
    m_world->Step(dt, m_settings.velocity_iterations, m_settings.position_iterations);
    ++m_steps_run;
}

void physics_world::sync_after_step() {
    bool awake = false;
    for (const moving_body& m : m_moving) {
        if (!m.native || !m.native->IsAwake()) continue;
        awake = awake || m.native->IsEnabled();  // Box2D leaves a switched-off body be
        body* b = m.own;
        entity& e = *b->m_owner;
        const b2Vec2 p = b->m_b2->GetPosition();
        vec3 world = e.position();
        world.x = p.x;
        world.y = p.y;
        if (e.parent())
            e.m_position =
                e.parent()->world_matrix().transposed() * (world - e.parent()->position());
        else
            e.m_position = world;
        if (b->m_rolls && !b->m_b2->IsFixedRotation()) {
            float deg = b->m_b2->GetAngle() / k_deg;
            deg = std::remainder(deg, 360.0f);
            if (e.parent() == nullptr) e.m_rotation = {0, 0, deg};
        }
        e.drop_placement();
    }
    m_resting = !awake;
}

std::vector<contact_event> physics_world::take_events() {
    std::vector<contact_event> out;
    out.swap(m_listener->events);
    return out;
}

namespace {
class nearest_hit : public b2RayCastCallback {
public:
    explicit nearest_hit(std::uint32_t mask) : m_mask(mask) {}
    std::optional<raycast_hit> hit;
    float fraction = 1;

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float frac) override {
        if (f->IsSensor()) return -1;
        const collider* c = collider_of(f);
        if (!(m_mask & layer_mask(c->owner->layer())) || !c->owner->active()) return -1;
        hit = raycast_hit{ref_of(*c), {point.x, point.y}, {normal.x, normal.y}, 0};
        fraction = frac;
        return frac;  // clip the ray: only nearer hits from now on
    }

private:
    std::uint32_t m_mask;
};

bool finite(vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

std::optional<raycast_hit> physics_world::cast(vec2 from, vec2 to, std::uint32_t mask) const {
    if (!finite(from) || !finite(to)) return std::nullopt;
    const vec2 d = to - from;
    if (d.x * d.x + d.y * d.y <= 1e-12f) return std::nullopt;  // Box2D refuses empty rays
    nearest_hit cb(mask);
    m_world->RayCast(&cb, {from.x, from.y}, {to.x, to.y});
    if (cb.hit) cb.hit->distance = length(d) * cb.fraction;
    return cb.hit;
}

std::optional<raycast_hit> physics_world::ray_cast(vec2 origin, vec2 dir, float len,
                                                   std::uint32_t mask) const {
    const float n = length(dir);
    if (!(n > 0) || !std::isfinite(len) || !(len > 0)) return std::nullopt;
    return cast(origin, origin + dir * (len / n), mask);
}

std::optional<raycast_hit> physics_world::line_cast(vec2 from, vec2 to, std::uint32_t mask) const {
    return cast(from, to, mask);
}

std::size_t physics_world::body_count() const {
    return m_bodies.size() - m_holes;
}

int physics_world::contact_count() const {
    return m_world->GetContactCount();
}

bool physics_world::take_contact_overflow() {
    return std::exchange(m_filter->overflowed, false);
}

void* body::operator new(std::size_t bytes) {
    return pool_allocate(block_pool::entities, bytes);
}

void body::operator delete(void* p) noexcept {
    pool_release(p);
}

vec2 body::velocity() const {
    const b2Vec2 v = m_b2->GetLinearVelocity();
    return {v.x, v.y};
}

void body::set_velocity(vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;  // Box2D would assert
    m_b2->SetLinearVelocity({v.x, v.y});
    // Zero changes nothing on a sleeping body (its velocity is zero), and with an awake one
    // the world is not at rest.
    if (v.x != 0 || v.y != 0) {
        m_b2->SetAwake(true);
        m_physics->stir();
    }
}

float body::gravity_scale() const {
    return m_b2->GetGravityScale();
}
void body::set_gravity_scale(float s) {
    // A NaN would spread to every position.
    if (!std::isfinite(s) || s == m_b2->GetGravityScale()) return;
    m_b2->SetGravityScale(s);
    m_physics->stir();
}

}  // namespace kairon
