#include "engine/call_queue.h"

#include <algorithm>
#include <cmath>

namespace kairon {

namespace {
constexpr double k_buckets_per_second = 1024;
constexpr double k_epsilon = 1e-9;
constexpr double k_last_bucket = 4.0e18;  // a delay of 10^16 s, and no overflow

sequence::handle_type frame_at(const void* address) {
    return sequence::handle_type::from_address(const_cast<void*>(address));
}
bool sooner(const call_queue::entry& a, const call_queue::entry& b) {
    return a.before(b);
}
bool later(const call_queue::entry& a, const call_queue::entry& b) {
    return b.before(a);
}
}  // namespace

std::int64_t call_queue::bucket_of(double due) {
    return static_cast<std::int64_t>(
        std::min(std::floor(due * k_buckets_per_second), k_last_bucket));
}

void call_queue::push(const entry& e) {
    if (m_fine.empty()) {
        m_fine.resize(k_fine);
        m_coarse.resize(k_coarse);
    }
    place(e);
    if (e.index >= m_owners.size()) m_owners.resize(e.index + 1);
    owner& o = m_owners[e.index];
    ++o.pending;
    if (e.is_sequence()) o.sequences.push_back(e.frame);
    ++m_size;
    ++m_stored;
}

// Into its bucket of this second, of a later second, or the heap. A call due before the cursor
// (no delay, late in a bucket already passed) waits in the cursor's bucket: the walk checks
// every entry's own time.
void call_queue::place(const entry& e) {
    const std::int64_t b = std::max(bucket_of(e.due), m_cursor);
    const std::int64_t second = b / k_fine;
    if (second == m_second) {
        m_fine[static_cast<std::size_t>(b % k_fine)].push_back(e);
    } else if (second - m_second < k_coarse) {
        m_coarse[static_cast<std::size_t>(second % k_coarse)].push_back(e);
    } else {
        m_far.push_back(e);
        std::push_heap(m_far.begin(), m_far.end(), later);
    }
}

void call_queue::give_back(std::vector<entry>& bucket) {
    if (bucket.empty() && bucket.capacity() > k_kept_capacity) std::vector<entry>().swap(bucket);
}

void call_queue::take(const entry& e, std::vector<entry>& out) {
    out.push_back(e);
    owner& o = m_owners[e.index];
    --o.pending;
    if (e.is_sequence()) {
        std::erase(o.sequences, e.frame);
        if (o.sequences.empty()) o.sequences.shrink_to_fit();
    }
    --m_size;
    --m_stored;
}

// The fine buckets move on to the next second: its coarse bucket is spread over them, and
// the heap gives up what the coarse buckets now reach.
void call_queue::enter_next_second() {
    ++m_second;
    m_cursor = m_second * k_fine;
    std::vector<entry>& coarse = m_coarse[static_cast<std::size_t>(m_second % k_coarse)];
    for (const entry& e : coarse) {
        if (live(e))
            place(e);
        else
            --m_stored;
    }
    coarse.clear();
    give_back(coarse);
    while (!m_far.empty() && bucket_of(m_far.front().due) / k_fine - m_second < k_coarse) {
        std::pop_heap(m_far.begin(), m_far.end(), later);
        const entry e = m_far.back();
        m_far.pop_back();
        if (live(e))
            place(e);
        else
            --m_stored;
    }
    if (m_far.empty()) m_far.shrink_to_fit();
}

// Time moved on by more than the coarse buckets reach: everything is gathered, what is due
// goes out, and the rest is placed again from the new cursor.
void call_queue::jump_to(std::int64_t bucket, double now, std::uint64_t first_new,
                         std::vector<entry>& out) {
    std::vector<entry> all;
    all.reserve(m_stored);
    for (auto* level : {&m_fine, &m_coarse})
        for (auto& b : *level) {
            all.insert(all.end(), b.begin(), b.end());
            b.clear();
            give_back(b);
        }
    all.insert(all.end(), m_far.begin(), m_far.end());
    m_far.clear();
    m_far.shrink_to_fit();
    m_cursor = bucket;
    m_second = bucket / k_fine;
    for (const entry& e : all) {
        if (!live(e)) {
            --m_stored;
        } else if (e.due <= now + k_epsilon && e.order < first_new) {
            take(e, out);
        } else {
            place(e);
        }
    }
    std::sort(out.begin(), out.end(), sooner);
}

void call_queue::take_due(double now, std::uint64_t first_new, std::vector<entry>& out) {
    out.clear();
    const std::int64_t last = bucket_of(now + k_epsilon);
    if (m_size == 0) {
        if (last > m_cursor && m_stored == 0 && m_far.empty()) {
            m_cursor = last;  // nothing waits: skip straight there
            m_second = last / k_fine;
        }
    }
    if (last / k_fine - m_second >= k_coarse) {
        jump_to(last, now, first_new, out);
        return;
    }
    // Bucket by bucket from the cursor to now. Entries of one bucket all fall due after those
    // of the buckets before it, so sorting each on its own is enough.
    while (true) {
        const std::int64_t end = std::min(last, m_second * k_fine + k_fine - 1);
        for (std::int64_t k = m_cursor; k <= end && m_stored > 0; ++k) {
            std::vector<entry>& b = m_fine[static_cast<std::size_t>(k % k_fine)];
            if (b.empty()) continue;
            const std::size_t from = out.size();
            std::size_t kept = 0;
            for (const entry& e : b) {
                if (!live(e)) {  // its entity went; its count went with it
                    --m_stored;
                } else if (e.due <= now + k_epsilon && e.order < first_new) {
                    take(e, out);
                } else {
                    b[kept++] = e;
                }
            }
            b.resize(kept);
            give_back(b);
            std::sort(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), sooner);
        }
        if (last / k_fine == m_second) break;
        enter_next_second();
    }
    m_cursor = std::max(m_cursor, last);
}

std::size_t call_queue::storage_bytes() const {
    std::size_t n = m_far.capacity() * sizeof(entry) + m_owners.capacity() * sizeof(owner);
    for (const auto* level : {&m_fine, &m_coarse})
        for (const auto& b : *level) n += b.capacity() * sizeof(entry);
    for (const owner& o : m_owners) n += o.sequences.capacity() * sizeof(const void*);
    return n;
}

void call_queue::drop_owner(std::uint32_t index) {
    if (index >= m_owners.size()) return;
    owner& o = m_owners[index];
    for (const void* f : o.sequences) frame_at(f).destroy();
    o.sequences.clear();
    o.sequences.shrink_to_fit();
    m_size -= o.pending;
    o.pending = 0;
}

void call_queue::clear() {
    for (owner& o : m_owners)
        for (const void* f : o.sequences) frame_at(f).destroy();
    m_owners.clear();
    if (m_stored > 0)
        for (auto* level : {&m_fine, &m_coarse})
            for (auto& b : *level) b.clear();
    m_far.clear();
    m_size = 0;
    m_stored = 0;
}

}  // namespace kairon
