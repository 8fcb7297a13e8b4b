#include "bot/autoplay_bot.h"

namespace kairon::bot {

namespace {
constexpr double k_reaction_min = 0.15;    // seconds
constexpr double k_reaction_step = 0.025;  // seconds, times 0..4
}  // namespace

autoplay_bot::autoplay_bot(std::uint64_t seed) : m_super(seed), m_random(seed ^ 0x2545f491u) {
    m_reaction = k_reaction_min + k_reaction_step * m_random.range(0, 5);
    m_super.set_reaction(m_reaction);
    m_story.set_reaction(m_reaction);
}

void autoplay_bot::before_frame(world& w, double frame_time) {
    look(w, m_view);
    if (!m_view.has_fighter) {
        // Between lives or scenes: hands off, so the next fighter starts from nothing held.
        m_plans.clear();
        m_hands.release(w, frame_time);
        m_campaign = campaign::unknown;
        m_fighter_id = {};
        return;
    }
    if (!(m_view.fighter.id == m_fighter_id)) {
        // A new scene, or the scene again after a death.
        m_fighter_id = m_view.fighter.id;
        m_campaign = m_view.kind();
        m_super.reset();
        m_story.reset();
        m_plans.clear();
        m_hands.release(w, frame_time);
    }
    const controls want =
        m_campaign == campaign::super ? m_super.decide(m_view) : m_story.decide(m_view);
    m_plans.push_back({frame_time + m_reaction, want});
    // The newest plan that has come due is what the hands do now.
    const controls* now = nullptr;
    while (!m_plans.empty() && m_plans.front().due <= frame_time + 1e-9) {
        m_last_done = m_plans.front().what;
        now = &m_last_done;
        m_plans.pop_front();
    }
    if (now) m_hands.apply(w, *now, frame_time);
}

}  // namespace kairon::bot
