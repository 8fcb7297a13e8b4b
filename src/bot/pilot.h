// What the bot's pilots share: the reaction time they plan ahead by, starting over when the
// world they look at is a new one (its time goes back), and when to jump a shot that flies at
// the fighter. A pilot derives from it, says in `start_over` what it forgets, and calls
// `look_at_time` first with every sight.
#pragma once

#include "bot/view.h"

namespace kairon::bot {

// +1 or -1, the way `v` points (0 counts as +1).
inline float sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

class pilot {
public:
    virtual ~pilot() = default;
    // A new scene or a new life: forget what was under way (the random stream goes on).
    void reset() {
        start_over();
        m_last_time = -1;
    }
    // Seconds between a decision and the hands carrying it out; the pilot plans that far ahead.
    void set_reaction(double seconds) { m_reaction = seconds; }

protected:
    // Forgets the pilot's own timers and plans.
    virtual void start_over() = 0;
    // A sight earlier than the last is of a new world: start over.
    void look_at_time(double now) {
        if (m_last_time >= 0 && now < m_last_time) reset();
        m_last_time = now;
    }
    // A shot closes in on the fighter (shot_closing_in, `above` over its head) and reaches it
    // between `late` and `soon` seconds after the hands, a reaction time from now, can act: the
    // moment to jump.
    bool time_to_jump_shot(const seen_scene& v, float above, double late, double soon) const {
        float eta = 0;
        if (!shot_closing_in(v, above, eta)) return false;
        const double at_hands = eta - m_reaction;
        return at_hands < soon && at_hands > late;
    }

    double m_reaction = 0;

private:
    double m_last_time = -1;
};

}  // namespace kairon::bot
