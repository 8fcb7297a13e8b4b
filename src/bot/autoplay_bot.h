// The autoplay bot: before each frame it looks at the scene as a player would, tells which
// campaign it is in from what is on the screen, lets that campaign's pilot choose what to hold,
// and sends the changes through the world's input feed, a reaction time later (drawn from the
// seed, as quick as a practised player's), so what it does lags what it saw as a player's
// hands do. Deterministic for a seed.
#pragma once

#include <cstdint>
#include <deque>

#include "bot/controls.h"
#include "bot/story_pilot.h"
#include "bot/super_pilot.h"
#include "bot/view.h"

namespace kairon::bot {

class autoplay_bot {
public:
    explicit autoplay_bot(std::uint64_t seed);

    // Before the frame that starts at `frame_time`.
    void before_frame(world& w, double frame_time);

    // What the bot saw before the last frame.
    const seen_scene& view() const { return m_view; }
    campaign playing() const { return m_campaign; }
    double reaction() const { return m_reaction; }

private:
    seen_scene m_view;
    super_pilot m_super;
    story_pilot m_story;
    input_driver m_hands;
    random_source m_random;
    double m_reaction = 0;  // seconds from seeing to doing
    struct planned {
        double due;
        controls what;
    };
    std::deque<planned> m_plans;  // decided, not yet done
    controls m_last_done;
    campaign m_campaign = campaign::unknown;
    entity_id m_fighter_id;
};

}  // namespace kairon::bot
