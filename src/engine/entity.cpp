#include "engine/entity.h"

#include <cmath>
#include <cstring>

#include "engine/behaviour.h"
#include "engine/block_pool.h"
#include "engine/world.h"

namespace kairon {

entity::entity(kairon::world& w, std::string name) : m_world(&w), m_name(std::move(name)) {}

entity::~entity() = default;

void* entity::operator new(std::size_t bytes) {
    return pool_allocate(block_pool::entities, bytes);
}
void entity::operator delete(void* p) noexcept {
    pool_release(p);
}

void entity::set_active(bool active) {
    if (m_active == active) return;
    m_active = active;
    m_world->physics().refilter(*this);
}

entity* entity::child(std::string_view name) const {
    for (entity* c : m_children)
        if (c->m_name == name) return c;
    return nullptr;
}

// Children move with their parent, and a child whose collider has a body of its own (the
// automatic static one, or its own kinematic one) must have that body moved too.
void entity::touch_transform() {
    m_pose_changed = true;
    m_placed_ok = false;
    if (!m_sync_queued && (m_body || !m_colliders.empty())) {
        m_sync_queued = true;
        m_world->physics().queue_sync(*this);
    }
    for (entity* c : m_children) c->touch_transform();
}

// A placement is only worked out from its parent's, so an entity whose placement is out of date
// has a whole subtree out of date below it, and dropping can stop there.
void entity::drop_placement() const {
    if (!m_placed_ok) return;
    m_placed_ok = false;
    for (const entity* c : m_children) c->drop_placement();
}

const entity::placement& entity::place() const {
    // A bitwise key: any change of a bit (-0 for 0, a NaN) computes the turn again.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (!m_turn_ok || std::memcmp(&m_turn_of, &m_rotation, sizeof m_rotation) != 0) {
        m_turn = rotation_from_euler(m_rotation);
        m_turn_of = m_rotation;
        m_turn_ok = true;
    }
    const mat3& local = m_turn;
    if (m_parent) {
        const placement& up = m_parent->placed();
        m_placed.matrix = up.matrix * local;
        m_placed.position = up.position + up.matrix * m_position;
        m_placed.rotation = compose_euler(up.rotation, m_rotation);
    } else {
        m_placed = {local, m_position, m_rotation};
    }
    m_placed_ok = true;
    return m_placed;
}

namespace {
bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// A place or turn that is not a number (a direction normalised from a zero vector, say)
// would reach Box2D, which asserts on it: it is refused with an error line, and the entity
// stays where it was.
void entity::set_local_position(vec3 p) {
    if (!finite(p)) {
        m_world->error(this, "position is not a finite number");
        return;
    }
    m_position = p;
    touch_transform();
}

void entity::set_local_rotation(vec3 degrees) {
    if (!finite(degrees)) {
        m_world->error(this, "rotation is not a finite number");
        return;
    }
    m_rotation = degrees;
    touch_transform();
}

mat3 entity::world_matrix() const {
    return placed().matrix;
}

void entity::set_position(vec3 p) {
    if (!m_parent) {
        set_local_position(p);
        return;
    }
    set_local_position(m_parent->world_matrix().transposed() * (p - m_parent->position()));
}

void entity::set_rotation(vec3 degrees) {
    if (!m_parent) {
        set_local_rotation(degrees);
        return;
    }
    const vec3 pr = m_parent->rotation();
    if (pr == vec3{}) {
        set_local_rotation(degrees);
        return;
    }
    if (pr.x == 0 && pr.z == 0 && degrees.x == 0 && degrees.z == 0) {
        set_local_rotation(compose_euler({0, -pr.y, 0}, degrees));
        return;
    }
    set_local_rotation(
        euler_from_rotation(m_parent->world_matrix().transposed() * rotation_from_euler(degrees)));
}

vec3 entity::right() const {
    return world_matrix() * vec3{1, 0, 0};
}
vec3 entity::up() const {
    return world_matrix() * vec3{0, 1, 0};
}

void entity::translate(vec3 offset) {
    set_position(position() + world_matrix() * offset);
}

namespace {
std::string no_audio(const entity& e, std::size_t index) {
    return "no audio source " + std::to_string(index) + " on \"" + e.name() + "\"";
}
}  // namespace

ref<audio_source> entity::audio(std::size_t index) const {
    if (index >= m_audio.size()) throw_missing(nullptr, no_audio(*this, index).c_str());
    return {m_id, m_audio[index].get()};
}

void take_audio(const entity& e, ref<audio_source>& field, std::size_t index) {
    if (index >= e.audio_count()) throw_missing(field.label(), no_audio(e, index).c_str());
    field = e.audio(index);
}

ref<animator> entity::animator() const {
    return m_animator ? ref<kairon::animator>{m_id, m_animator.get()} : ref<kairon::animator>{};
}
ref<body> entity::body() const {
    return m_body ? ref<kairon::body>{m_id, m_body.get()} : ref<kairon::body>{};
}
ref<slider> entity::slider() const {
    return m_slider ? ref<kairon::slider>{m_id, m_slider.get()} : ref<kairon::slider>{};
}
ref<image> entity::image() const {
    return m_image ? ref<kairon::image>{m_id, m_image.get()} : ref<kairon::image>{};
}
ref<joystick> entity::joystick() const {
    return m_joystick ? ref<kairon::joystick>{m_id, m_joystick.get()} : ref<kairon::joystick>{};
}

std::string entity::path() const {
    return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

const std::string& entity::ui_text() const {
    static const std::string none;
    if (m_text_set) return m_text;
    return m_ui ? m_ui->text : none;
}

}  // namespace kairon
