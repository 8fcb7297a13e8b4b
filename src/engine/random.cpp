/*
 * Expands one seed into two 64-bit words of state and draws numbers from them; range draws through
 * next, so both advance the same sequence.
 */
#include "engine/random.h"

namespace kairon {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void random_source::reseed(std::uint64_t seed) {
    // splitmix advances its argument, so the two calls yield different words.
    m_state[0] = splitmix(seed);
    m_state[1] = splitmix(seed);
}

// xoroshiro128+
std::uint64_t random_source::next() {
    const std::uint64_t s0 = m_state[0];
    std::uint64_t s1 = m_state[1];
    const std::uint64_t result = s0 + s1;
    s1 ^= s0;
    m_state[0] = rotl(s0, 24) ^ s1 ^ (s1 << 16);
    m_state[1] = rotl(s1, 37);
    return result;
}

std::int32_t random_source::range(std::int32_t min, std::int32_t max) {
    // An empty range draws nothing and leaves the sequence where it was.
    if (max <= min) return min;
    // Widened to 64 bits first, since the difference can overflow 32: from -2000000000 to
    // 2000000000 the span is 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace kairon
