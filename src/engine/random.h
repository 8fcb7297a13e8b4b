// The engine's one random generator, seeded, identical on every platform (no standard
// distribution is involved, so a seed replays the same game everywhere).
#pragma once

#include <array>
#include <cstdint>

namespace kairon {

class random_source {
public:
    explicit random_source(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // A whole number in [min, max); min when the range is empty.
    std::int32_t range(std::int32_t min, std::int32_t max);
    std::uint64_t next();
    // The generator's whole state: another generator given it draws the same numbers from here.
    std::array<std::uint64_t, 2> state() const { return {m_state[0], m_state[1]}; }
    void set_state(const std::array<std::uint64_t, 2>& s) {
        m_state[0] = s[0];
        m_state[1] = s[1];
    }

private:
    std::uint64_t m_state[2];
};

}  // namespace kairon
