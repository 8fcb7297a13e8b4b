// The queue of delayed calls and sequence resumptions, fired by due time and, for equal times,
// in the order they were scheduled. Entries wait in buckets of 1/64 s of game time (a
// calendar queue): scheduling appends to a bucket, and a frame sorts only what falls due.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "engine/handle.h"
#include "engine/sequence.h"

namespace kairon {

class behaviour;
struct method_info;

class call_queue {
public:
    struct entry {
        double due;            // game time, seconds
        std::uint64_t order;   // scheduling order; the lowest bit marks a sequence
        std::uint32_t index;   // owner entity's slot and generation
        std::uint32_t generation;
        behaviour* target;     // a delayed call: the behaviour, or
        const void* what;      // the method_info, or the coroutine's address for a sequence

        bool is_sequence() const { return order & 1u; }
        bool before(const entry& o) const { return due != o.due ? due < o.due : order < o.order; }
    };

    void push_call(double due, entity_id owner, behaviour* target, const method_info* m) {
        push({due, m_next++ << 1, owner.index, owner.generation, target, m});
    }
    void push_sequence(double due, entity_id owner, sequence::handle_type h) {
        push({due, (m_next++ << 1) | 1u, owner.index, owner.generation, nullptr, h.address()});
    }

    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    // Moves into `out`, in firing order, every entry due at or before `now` that was scheduled
    // before the order `first_new`; later ones stay for the next frame.
    void take_due(double now, std::uint64_t first_new, std::vector<entry>& out);
    // Scheduling order of the next entry to be pushed.
    std::uint64_t next_order() const { return m_next << 1; }
    // Destroys the frames of waiting sequences and forgets everything.
    void clear();
    // Forgets the entries for which pred is true, destroying their sequences' frames.
    template <class Pred>
    void drop_if(Pred pred);

private:
    void push(const entry& e);

    static std::int64_t bucket_of(double due);

    std::map<std::int64_t, std::vector<entry>> m_buckets;
    std::size_t m_size = 0;
    std::uint64_t m_next = 0;
};

template <class Pred>
void call_queue::drop_if(Pred pred) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        std::vector<entry>& b = it->second;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (!pred(b[i])) {
                b[kept++] = b[i];
                continue;
            }
            if (b[i].is_sequence()) sequence::handle_type::from_address(const_cast<void*>(b[i].what)).destroy();
            --m_size;
        }
        b.resize(kept);
        it = b.empty() ? m_buckets.erase(it) : std::next(it);
    }
}

}  // namespace kairon
