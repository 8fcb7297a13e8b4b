#include "engine/call_queue.h"

#include <algorithm>
#include <cmath>

namespace kairon {

namespace {
constexpr double k_buckets_per_second = 64;
constexpr double k_epsilon = 1e-9;
}  // namespace

std::int64_t call_queue::bucket_of(double due) { return static_cast<std::int64_t>(std::floor(due * k_buckets_per_second)); }

void call_queue::push(const entry& e) {
    m_buckets[bucket_of(e.due)].push_back(e);
    ++m_size;
}

void call_queue::take_due(double now, std::uint64_t first_new, std::vector<entry>& out) {
    out.clear();
    const std::int64_t last = bucket_of(now + k_epsilon);
    for (auto it = m_buckets.begin(); it != m_buckets.end() && it->first <= last;) {
        std::vector<entry>& b = it->second;
        auto keep = std::partition(b.begin(), b.end(), [&](const entry& e) { return !(e.due <= now + k_epsilon && e.order < first_new); });
        out.insert(out.end(), keep, b.end());
        b.erase(keep, b.end());
        if (b.empty())
            it = m_buckets.erase(it);
        else
            ++it;
    }
    m_size -= out.size();
    std::sort(out.begin(), out.end(), [](const entry& a, const entry& b) { return a.before(b); });
}

void call_queue::clear() {
    for (auto& [key, b] : m_buckets)
        for (const entry& e : b)
            if (e.is_sequence()) sequence::handle_type::from_address(const_cast<void*>(e.what)).destroy();
    m_buckets.clear();
    m_size = 0;
}

}  // namespace kairon
