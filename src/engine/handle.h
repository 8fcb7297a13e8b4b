// Weak handles. A ref<T> points at an entity, a behaviour or a component of an entity, and
// counts as absent once that entity has been removed (each entity slot carries a generation,
// so a reused slot never revives an old handle). Testing a handle never throws; using an
// absent one throws missing_reference, which the engine's event guard turns into one error
// line. Handles must not outlive the world that made them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kairon {

class entity;

// Thrown when a behaviour uses a reference that scene data left empty or whose object has
// gone. The engine catches it around every event; nothing else should.
class missing_reference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a reference field lives, for error messages: "tarsk.healthBar".
struct field_label {
    std::string owner;
    std::string field;
};

[[noreturn]] void throw_missing(const field_label* label, const char* what);

// The world's table of entity slots; a slot's generation grows each time its entity goes.
class entity_slots {
public:
    struct slot {
        entity* ptr = nullptr;
        std::uint32_t generation = 1;
    };

    entity* resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= m_slots.size()) return nullptr;
        const slot& s = m_slots[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    std::uint32_t acquire(entity* e, std::uint32_t& generation);
    void release(std::uint32_t index);

private:
    std::vector<slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

// The identity of one entity: absent once the entity is removed.
struct entity_id {
    const entity_slots* table = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    entity* resolve() const { return table ? table->resolve(index, generation) : nullptr; }
    bool operator==(const entity_id& o) const {
        return table == o.table && index == o.index && generation == o.generation;
    }
};

template <class T>
class ref {
public:
    ref() = default;
    ref(entity_id owner, T* ptr) : m_owner(owner), m_ptr(ptr) {}

    // Copying takes the target; a named field keeps its own name for error messages.
    ref(const ref& o) : m_owner(o.m_owner), m_ptr(o.m_ptr), m_label(o.m_label) {}
    ref& operator=(const ref& o) {
        m_owner = o.m_owner;
        m_ptr = o.m_ptr;
        if (!m_label) m_label = o.m_label;
        return *this;
    }

    T* get() const noexcept { return m_ptr && m_owner.resolve() ? m_ptr : nullptr; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (T* p = get()) return *p;
        throw_missing(m_label, nullptr);
    }
    void reset() noexcept {
        m_owner = {};
        m_ptr = nullptr;
    }
    entity_id owner() const noexcept { return m_owner; }
    void set_label(const field_label* label) noexcept { m_label = label; }
    const field_label* label() const noexcept { return m_label; }

    bool operator==(const ref& o) const noexcept { return get() == o.get(); }

private:
    entity_id m_owner;
    T* m_ptr = nullptr;
    const field_label* m_label = nullptr;
};

}  // namespace kairon
