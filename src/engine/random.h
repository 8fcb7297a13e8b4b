// The engine's one random generator, seeded, identical on every platform (no standard
// distribution is involved, so a seed replays the same game everywhere).
#pragma once

#include <cstdint>

namespace kairon {

class random_source {
public:
    explicit random_source(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // A whole number in [min, max); min when the range is empty.
    std::int32_t range(std::int32_t min, std::int32_t max);
    std::uint64_t next();

private:
    std::uint64_t m_state[2];
};

}  // namespace kairon
