// The 2D physics of the world, a thin layer over Box2D 2.4. Entities carry bodies (dynamic,
// kinematic or static) and colliders (box, circle, edge chain; solid or trigger). A collider
// rides on the nearest body of its entity or an ancestor; a collider with no body above it
// gets a static body of its own. Layers (0..31) and a 32x32 matrix decide which colliders
// meet; Box2D's 16-bit categories are too few, so a contact filter reads the matrix.
//
// Nothing here changes the Box2D world from inside its callbacks: contacts are buffered during
// the step and handed to the world afterwards. Transforms that game code sets are pushed to
// the bodies before each step, and a turned entity's colliders are reshaped (mirrored) there,
// in place, so that contacts that go on overlapping do not begin again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/block_pool.h"
#include "engine/handle.h"
#include "engine/math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace kairon {

class entity;

// What one world holds at most. Box2D's contacts and broad-phase pairs grow with the square of
// what overlaps, so a few thousand bodies on one spot would take gigabytes. The game's scenes
// hold under 30 bodies and 10 contacts; these are two orders of magnitude above any scene a
// designer would make. A scene or template over the first two is refused when it loads, a
// spawn that would pass them logs an error and spawns nothing; past the third, pairs that
// begin to touch are not made into contacts (one error line) until there are fewer again.
constexpr std::size_t k_max_bodies = 4096;
constexpr std::size_t k_max_shapes = 8192;  // Box2D fixtures: a box, a circle, one edge of a chain
constexpr int k_max_contacts = 16384;

struct collider;
class physics_world;

enum class body_type { static_body, kinematic, dynamic };

struct body_desc {
    body_type type = body_type::dynamic;
    float gravity_scale = 1;
    bool fixed_rotation = true;
    float linear_damping = 0;
    bool bullet = false;  // continuous collision for fast shots
};

enum class shape_kind { box, circle, edge_chain };

struct collider_desc {
    shape_kind shape = shape_kind::box;
    vec2 size{1, 1};           // box: width and height, units
    float radius = 0.5f;       // circle, units
    vec2 offset;               // centre in the entity's own frame, units
    std::vector<vec2> points;  // edge chain, in the entity's own frame
    bool trigger = false;
    float density = 1;  // kg per square unit
    float friction = 0.2f;
    float restitution = 0;
};

// A physics body of an entity; its velocity is in units per second.
class body {
public:
    // Bodies come from the entities' pool (block_pool.h), beside their entities.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p) noexcept;

    vec2 velocity() const;
    void set_velocity(vec2 v);
    body_type type() const { return m_type; }
    float gravity_scale() const;
    void set_gravity_scale(float s);
    entity& owner() const { return *m_owner; }

private:
    friend class physics_world;
    entity* m_owner = nullptr;
    physics_world* m_physics = nullptr;
    b2Body* m_b2 = nullptr;
    body_type m_type = body_type::dynamic;
    bool m_implicit = false;  // made for colliders that have no body of their own
    bool m_rolls = false;     // the body turns about z (its entity has a pure z rotation)
    pool_vector<collider*> m_riders;
    std::size_t m_place = 0;         // in the world's list of bodies
    std::size_t m_moving_place = 0;  // in its list of bodies that are not static
    bool m_touched = false;          // its entity or a rider's moved since the last sync
};

// A collider of an entity. other.entity() is the entity that owns the collider met.
struct collider {
    collider_desc desc;
    entity* owner = nullptr;
    body* attached = nullptr;
    pool_vector<b2Fixture*> fixtures;  // one, or one per segment of an edge chain
    int index = 0;                     // among its entity's colliders
    std::array<float, 6> placed{};     // the transform the fixtures were last shaped for
};

// What a contact or trigger handler is given: the other collider, by weak handle.
struct collider_ref {
    entity_id owner;
    int index = 0;
    bool trigger = false;

    ref<kairon::entity> entity() const;
};

struct contact_event {
    enum class kind { trigger_begin, trigger_end, contact_begin, contact_end };
    kind what;
    collider_ref a;
    collider_ref b;
};

struct raycast_hit {
    collider_ref collider;
    vec2 point;
    vec2 normal;
    float distance = 0;  // units from the origin
};

struct physics_settings {
    float step = 0.02f;       // seconds
    vec2 gravity{0, -9.81f};  // units per second squared
    int velocity_iterations = 8;
    int position_iterations = 3;
};

class physics_world {
public:
    explicit physics_world(const physics_settings& settings);
    ~physics_world();
    physics_world(const physics_world&) = delete;
    physics_world& operator=(const physics_world&) = delete;

    const physics_settings& settings() const { return m_settings; }

    // Layer matrix: whether colliders on layers a and b meet (both ways).
    void set_collides(int a, int b, bool collides);
    bool collides(int a, int b) const { return (m_matrix[a] >> b) & 1u; }

    // Gives an entity its body; its colliders are added by add_colliders.
    void add_body(entity& e, const body_desc& desc);
    // Creates the Box2D fixtures of an entity's colliders (after its body and its ancestors').
    void add_colliders(entity& e);
    // Removes an entity's fixtures and body; no events are reported for them.
    void remove(entity& e);
    // The world's end: Box2D's world goes whole (it frees its bodies in blocks, where one by
    // one each would leave its broad phase), and every body and collider is left holding
    // nothing, so that `remove` has nothing left to do. Nothing may be added or stepped after.
    void drop_all();
    // An entity's active state changed: its colliders leave or rejoin the world.
    void refilter(entity& e);

    // An entity with a body or colliders was moved or turned by game code (or one above it was).
    void queue_sync(entity& e);
    // Pushes transforms that game code set since the last step, reshaping moved colliders:
    // only the bodies of what moved, in creation order.
    void sync_before_step();
    // Steps Box2D, unless the world is at rest: every body that is not static slept through
    // the last step and nothing has reached Box2D since, so a step would change nothing.
    // Box2D 2.4 walks every body and contact even then.
    void step(float dt);
    // Writes the bodies' new positions back to their entities.
    void sync_after_step();
    bool at_rest() const { return m_resting; }
    std::uint64_t steps_run() const { return m_steps_run; }
    std::vector<contact_event> take_events();
    // True once each time the contacts reached k_max_contacts (again only once they have
    // fallen below a quarter of it: the pile-up is over): the world says so in one error line.
    bool take_contact_overflow();

    // Nearest collider along a ray from origin in direction dir (normalised here), within
    // length units, on the layers of mask. Trigger colliders and colliders that contain the
    // origin are not reported.
    std::optional<raycast_hit> ray_cast(vec2 origin, vec2 dir, float length,
                                        std::uint32_t mask) const;
    // Nearest collider on the segment from..to, on the layers of mask.
    std::optional<raycast_hit> line_cast(vec2 from, vec2 to, std::uint32_t mask) const;

    std::size_t body_count() const;
    std::size_t shape_count() const { return m_shapes; }
    int contact_count() const;

private:
    class listener;
    class filter;
    void shape(collider& c, bool create);
    std::optional<raycast_hit> cast(vec2 from, vec2 to, std::uint32_t mask) const;
    void forget(body& b);
    void sync_body(body& b);
    friend class body;
    // Something reached Box2D: the next step runs.
    void stir() { m_resting = false; }

    physics_settings m_settings;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<listener> m_listener;
    std::unique_ptr<filter> m_filter;
    std::uint32_t m_matrix[32];
    std::vector<body*> m_bodies;  // in creation order; null where one was removed
    std::size_t m_holes = 0;
    // The bodies that are not static, in creation order, beside their Box2D bodies: what a
    // step may have moved, read without touching the rest (null where one was removed).
    struct moving_body {
        b2Body* native;
        body* own;
    };
    std::vector<moving_body> m_moving;
    std::size_t m_moving_holes = 0;
    std::vector<entity_id>
        m_moved;                   // queued since the last sync (a removed one no longer resolves)
    std::vector<body*> m_touched;  // the bodies they bear or ride on
    std::size_t m_shapes = 0;
    bool m_resting = false;
    std::uint64_t m_steps_run = 0;
};

// The mask of one layer; the layer number is taken modulo 32, so -1 (no such layer) selects 31.
inline std::uint32_t layer_mask(int layer) {
    return 1u << (static_cast<std::uint32_t>(layer) & 31u);
}

}  // namespace kairon
