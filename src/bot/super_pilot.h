// The bot's way of fighting a boss duel with the super-form fighter. From afar it charges its
// shot (a right-half touch held a little over 0.8 s, let go when the charge is complete) and
// walks in; near the boss it keeps just inside the reach of its own strike, holds "space" to
// strike, and steps back when the boss closes to contact (the boss's blow follows a contact)
// or shows its hit box; it jumps over fireballs that come at it along the ground.
#pragma once

#include "bot/controls.h"
#include "bot/pilot.h"
#include "bot/view.h"
#include "engine/random.h"

namespace kairon::bot {

class super_pilot : public pilot {
public:
    explicit super_pilot(std::uint64_t seed);

    // What to hold in the coming frame.
    controls decide(const seen_scene& v);

private:
    void start_over() override;
    bool grounded(const seen_scene& v) const;
    float room_behind(const seen_scene& v, float away) const;

    random_source m_random;
    double m_hold_until = -1;  // charging: when to lift the finger
    double m_hurt_until = -1;  // a hit freezes the fighter's hands; a charge waits it out
    // Backing away after a contact, until this time.
    double m_back_until = -1;
    double m_jump_until = -1;
    float m_last_health = -1;
    float m_gap_near = 0.4f;  // units of clear space kept in front of the boss, at least
    float m_gap_far = 1.5f;   // and at most, inside the strike's reach
};

}  // namespace kairon::bot
