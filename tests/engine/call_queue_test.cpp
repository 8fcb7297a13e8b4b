// The queue of delayed calls against a plain model (every entry, sorted by due time then by
// scheduling order) over mixes of delays from none to hours, frames short and long, jumps
// past the queue's reach, and entities dropped while their calls wait.
#include "engine/call_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kairon::testing {
namespace {

struct lcg {
    std::uint64_t state;
    double uniform(double lo, double hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

struct mix {
    const char* what;
    double max_delay;   // seconds
    double zero_share;  // of calls with no delay
    double frame;       // seconds per frame, or 0: frames of random length up to 3 s
    int owners;
};

TEST(call_queue, fires_like_a_sorted_list_for_every_mix_of_delays) {
    const mix mixes[] = {
        {"within a frame", 0.01, 0.0, 1.0 / 60, 3},
        {"within a second, none delayed", 1, 0.5, 1.0 / 60, 3},
        {"spread over ten minutes", 600, 0.1, 0.5, 5},
        {"past the buckets' reach, long frames", 4000, 0.1, 0, 5},
        {"hours ahead, one jump over them", 20000, 0.0, 9000, 2},
    };
    for (const mix& m : mixes) {
        entity_slots slots;
        std::vector<entity_id> owners;
        for (int i = 0; i < m.owners; ++i) {
            entity_id id;
            id.table = &slots;
            id.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{16} * (i + 1)),
                                     id.generation);
            owners.push_back(id);
        }
        call_queue q(slots);
        std::vector<call_queue::entry> model;
        lcg r{42};
        double now = 0;
        std::uint64_t pushed = 0;
        std::vector<call_queue::entry> out;
        for (int frame = 0; frame < 400; ++frame) {
            // Schedule a few calls from now, then fire what falls due at the next frame.
            for (int k = 0; k < 20; ++k) {
                const double delay =
                    r.uniform(0, 1) < m.zero_share ? 0.0 : r.uniform(0, m.max_delay);
                const entity_id who = owners[static_cast<std::size_t>(r.uniform(0, m.owners))];
                q.push_call(now + delay, who, nullptr, 0);
                model.push_back(
                    {now + delay, pushed++ << 1, who.index, who.generation, nullptr, {}});
            }
            now += m.frame > 0 ? m.frame : r.uniform(0, 3);
            q.take_due(now, q.next_order(), out);
            std::vector<call_queue::entry> due;
            std::erase_if(model, [&](const call_queue::entry& e) {
                if (e.due > now + 1e-9) return false;
                due.push_back(e);
                return true;
            });
            std::sort(due.begin(), due.end(),
                      [](const auto& a, const auto& b) { return a.before(b); });
            ASSERT_EQ(out.size(), due.size()) << m.what << ", frame " << frame;
            for (std::size_t i = 0; i < due.size(); ++i)
                ASSERT_EQ(out[i].order, due[i].order) << m.what << ", frame " << frame;
            ASSERT_EQ(q.size(), model.size()) << m.what;
        }
    }
}

TEST(call_queue, a_dropped_entity_takes_its_calls_and_no_one_elses) {
    entity_slots slots;
    entity_id a, b;
    a.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{16}), a.generation);
    b.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{32}), b.generation);
    a.table = b.table = &slots;
    call_queue q(slots);
    for (int i = 0; i < 10; ++i) {
        q.push_call(0.5 * i, a, nullptr, 0);
        q.push_call(0.5 * i + 0.1, b, nullptr, 0);
        q.push_call(2000 + i, a, nullptr, 0);  // past the buckets' reach
    }
    ASSERT_EQ(q.size(), 30u);
    q.drop_owner(a.index);
    slots.release(a.index);
    EXPECT_EQ(q.size(), 10u);
    std::vector<call_queue::entry> out;
    q.take_due(10, q.next_order(), out);
    ASSERT_EQ(out.size(), 10u);
    for (const auto& e : out) EXPECT_EQ(e.index, b.index);
    // The slot goes to a newcomer: the old calls stay gone, the newcomer's own come through.
    entity_id c;
    c.table = &slots;
    c.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{48}), c.generation);
    ASSERT_EQ(c.index, a.index);
    q.push_call(3000, c, nullptr, 0);
    q.take_due(5000, q.next_order(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].index, c.index);
    EXPECT_EQ(out[0].due, 3000);
    EXPECT_TRUE(q.empty());
}

// A burst of calls, once fired or thrown away, leaves the queue holding what it held before:
// hours of a boss's two-second check must not leave every bucket at its busiest size.
TEST(call_queue, a_burst_gives_its_storage_back_once_it_has_passed) {
    struct burst {
        const char* what;
        double delay;  // of every call in the burst
        bool dropped;  // its entity goes before the calls fall due
    };
    const burst bursts[] = {
        {"within this bucket", 0, false},    {"later this second", 0.5, false},
        {"in a coming second", 30, false},   {"past the buckets' reach", 5000, false},
        {"its entity gone first", 30, true}, {"far, its entity gone first", 5000, true},
    };
    for (const burst& b : bursts) {
        SCOPED_TRACE(b.what);
        entity_slots slots;
        entity_id keep, gone;
        keep.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{16}), keep.generation);
        gone.index = slots.acquire(reinterpret_cast<entity*>(std::uintptr_t{32}), gone.generation);
        keep.table = gone.table = &slots;
        call_queue q(slots);
        std::vector<call_queue::entry> out;
        // One call each first, so the buckets and the owners' table exist before measuring.
        q.push_call(0, keep, nullptr, 0);
        q.push_call(0, gone, nullptr, 0);
        q.take_due(0, q.next_order(), out);
        const std::size_t idle = q.storage_bytes();
        const entity_id owner = b.dropped ? gone : keep;
        for (int i = 0; i < 1000; ++i) q.push_call(b.delay, owner, nullptr, 0);
        EXPECT_GT(q.storage_bytes(), idle + 900 * sizeof(call_queue::entry));
        if (b.dropped) {
            q.drop_owner(gone.index);
            slots.release(gone.index);
        }
        for (double t = 0; t <= b.delay + 2; t += b.delay > 100 ? 1000 : 0.25)
            q.take_due(t, q.next_order(), out);
        q.take_due(b.delay + 2, q.next_order(), out);
        EXPECT_TRUE(q.empty());
        EXPECT_LE(q.storage_bytes(), idle);
    }
}

}  // namespace
}  // namespace kairon::testing
