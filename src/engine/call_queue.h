// The queue of delayed calls and sequence resumptions, fired by due time and, for equal times,
// in the order they were scheduled. A calendar queue in two levels: the current second in
// buckets of 1/1024 s, the next 1,024 seconds in buckets of a second each (spread into the fine
// ones when their second comes), and a heap for anything further. Scheduling and firing cost
// the same whatever the delay up to 17 minutes, each bucket stays warm in the cache, and a
// frame sorts only what falls due.
//
// Dropping an entity's entries costs what that entity has pending, not what the queue holds:
// its sequences' frames are destroyed at once, and its calls are left where they wait, to be
// thrown away unseen when their bucket comes round (the entity's slot no longer resolves).
//
// A bucket that empties gives back what it held beyond a few entries, and so do the heap and
// an owner's list of frames: a burst (a crowd scheduling at once, a boss's check every two
// seconds over hours) leaves no high-water mark behind it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/handle.h"
#include "engine/sequence.h"

namespace kairon {

class behaviour;

class call_queue {
public:
    struct entry {
        double due;           // game time, seconds
        std::uint64_t order;  // scheduling order; the lowest bit marks a sequence
        std::uint32_t index;  // owner entity's slot and generation
        std::uint32_t generation;
        behaviour* target;  // a delayed call's behaviour; null for a sequence
        union {  // as wide as each other, so an entry is copied whole wherever it was written
            std::size_t method;  // a delayed call: its method's index in the target's type
            const void* frame;   // a sequence: the coroutine's address
        };

        bool is_sequence() const { return order & 1u; }
        bool before(const entry& o) const { return due != o.due ? due < o.due : order < o.order; }
    };

    // Entries belong to entities of `slots`; one whose entity has gone is never handed out.
    explicit call_queue(const entity_slots& slots) : m_slots(slots) {}
    call_queue(const call_queue&) = delete;
    call_queue& operator=(const call_queue&) = delete;
    ~call_queue() { clear(); }

    void push_call(double due, entity_id owner, behaviour* target, std::uint32_t method) {
        push({due, m_next++ << 1, owner.index, owner.generation, target, {.method = method}});
    }
    void push_sequence(double due, entity_id owner, sequence::handle_type h) {
        push({due,
              (m_next++ << 1) | 1u,
              owner.index,
              owner.generation,
              nullptr,
              {.frame = h.address()}});
    }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    // Bytes of storage the buckets, the heap and the owners' lists hold, used or not.
    std::size_t storage_bytes() const;
    // Moves into `out`, in firing order, every entry due at or before `now` that was scheduled
    // before the order `first_new`; later ones stay for the next frame. `now` never goes back.
    void take_due(double now, std::uint64_t first_new, std::vector<entry>& out);
    // Scheduling order of the next entry to be pushed.
    std::uint64_t next_order() const { return m_next << 1; }
    // Destroys the frames of waiting sequences and forgets everything.
    void clear();
    // Forgets the entries of the entity in slot `index`, destroying its sequences' frames.
    // Call it before the slot is released.
    void drop_owner(std::uint32_t index);

private:
    static constexpr std::int64_t k_fine = 1024;    // buckets of the current second
    static constexpr std::int64_t k_coarse = 1024;  // seconds ahead held in buckets
    // What an empty bucket may keep: most hold one or two entries, and 2,048 buckets keeping
    // their busiest moment's storage is what grew a long run's heap.
    static constexpr std::size_t k_kept_capacity = 2;
    struct owner {
        std::uint32_t pending = 0;
        std::vector<const void*> sequences;  // frames of its waiting sequences
    };

    void push(const entry& e);
    void place(const entry& e);
    void take(const entry& e, std::vector<entry>& out);
    void enter_next_second();
    void jump_to(std::int64_t bucket, double now, std::uint64_t first_new, std::vector<entry>& out);
    static void give_back(std::vector<entry>& bucket);
    bool live(const entry& e) const { return m_slots.resolve(e.index, e.generation) != nullptr; }
    static std::int64_t bucket_of(double due);

    const entity_slots& m_slots;
    std::vector<std::vector<entry>> m_fine;  // made with the first entry
    std::vector<std::vector<entry>> m_coarse;
    std::vector<entry> m_far;     // a heap, soonest first
    std::vector<owner> m_owners;  // by entity slot
    std::int64_t m_cursor = 0;    // the first fine bucket that may hold anything due
    std::int64_t m_second = 0;    // the second the fine buckets hold
    std::size_t m_size = 0;       // live entries
    std::size_t m_stored = 0;     // entries held, live or not
    std::uint64_t m_next = 0;
};

}  // namespace kairon
