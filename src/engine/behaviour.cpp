/*
 * Forwards a behaviour's requests to the world its entity belongs to, and counts the behaviours
 * alive across the process. Storage comes from the entities' block pool. The forwarding methods go
 * through m_entity, which construction leaves null, so they can't be used from a constructor.
 */
#include "engine/behaviour.h"

#include <atomic>

#include "engine/block_pool.h"
#include "engine/entity.h"
#include "engine/world.h"

namespace kairon {

namespace {
std::atomic<std::size_t> g_live{0};  // worlds may run on several threads (balance runs)
}

void* behaviour::operator new(std::size_t bytes) {
    return pool_allocate(block_pool::entities, bytes);
}
void behaviour::operator delete(void* p) noexcept {
    pool_release(p);
}

behaviour::behaviour() {
    g_live.fetch_add(1, std::memory_order_relaxed);
}
// Copies are counted too, because the destructor subtracts one however the object was made;
// uncounted, they would wrap the unsigned total below zero.
behaviour::behaviour(const behaviour& o) : m_entity(o.m_entity), m_type(o.m_type) {
    g_live.fetch_add(1, std::memory_order_relaxed);
}
behaviour::~behaviour() {
    g_live.fetch_sub(1, std::memory_order_relaxed);
}
std::size_t behaviour::live_count() {
    return g_live.load(std::memory_order_relaxed);
}

world& behaviour::world() const {
    return m_entity->world();
}

void behaviour::call_later(std::string_view method, float seconds) {
    world().call_later(*this, method, seconds);
}

void behaviour::call_later(method_id method, float seconds) {
    // The index holds in every type laid out from the table that gave it, and only there.
    if (!type().lays_out(method.table)) {
        // The call is dropped here, since the same index in this type's list could name a
        // different method or none.
        world().error(m_entity,
                      "a delayed call names a method that is not callable on " + type().name);
        return;
    }
    world().call_later(*this, method.index, seconds);
}

void behaviour::start_sequence(sequence s) {
    world().start_sequence(*this, std::move(s));
}

void behaviour::log(std::string_view line) const {
    m_entity->world().log(m_entity, line);
}

double behaviour::time() const {
    return m_entity->world().time();
}

float behaviour::delta_time() const {
    return m_entity->world().delta_time();
}

}  // namespace kairon
