#include "bot/super_pilot.h"

#include <algorithm>
#include <cmath>

namespace kairon::bot {

namespace {
// What the bot knows of the fighter's controls, as a player learns them.
constexpr double k_charge_time = 0.8;      // seconds a right-half touch is held to charge
constexpr double k_charge_margin = 0.05;   // held a little longer, as a thumb does
constexpr double k_hurt_freeze = 0.2;      // seconds a hit takes the controls away
constexpr float k_strike_reach = 1.9f;     // units of clear space in front that a strike crosses
constexpr float k_charge_gap = 4.5f;       // units: farther than this, charge a shot
constexpr double k_contact_back = 0.25;    // seconds of stepping back after touching the boss
constexpr double k_jump_hold = 0.05;       // seconds "up" stays down for one jump
constexpr double k_jump_soon = 0.42;       // seconds: a fireball nearer than this is jumped
constexpr double k_jump_late = 0.12;       // and one nearer than this is past jumping
constexpr float k_grounded_speed = 0.05f;  // units per second of vertical motion at rest
}  // namespace

super_pilot::super_pilot(std::uint64_t seed) : m_random(seed ^ 0x5bd1e995u) {}

void super_pilot::start_over() {
    m_hold_until = m_hurt_until = m_back_until = m_jump_until = -1;
    m_last_health = -1;
}

bool super_pilot::grounded(const seen_scene& v) const {
    if (std::fabs(v.fighter.velocity.y) > k_grounded_speed) return false;
    const box& me = v.fighter.outline;
    for (const box& g : v.ground)
        if (g.left < me.right && me.left < g.right && std::fabs(g.top - me.bottom) < 0.15f)
            return true;
    return false;
}

float super_pilot::room_behind(const seen_scene& v, float away) const {
    const box& me = v.fighter.outline;
    float room = 1e6f;
    for (const box& g : v.solids) {
        if (!(g.bottom < me.top - 0.1f && me.bottom + 0.1f < g.top))
            continue;  // not a wall at my height
        if (away > 0 && g.left >= me.right) room = std::min(room, g.left - me.right);
        if (away < 0 && g.right <= me.left) room = std::min(room, me.left - g.right);
    }
    return room;
}

controls super_pilot::decide(const seen_scene& v) {
    controls c;
    const double now = v.time;
    look_at_time(now);
    if (!v.has_fighter) {
        reset();
        return c;
    }
    const float health = v.fighter_bar ? v.fighter_bar->value : 0;
    if (m_last_health >= 0 && health < m_last_health) {
        m_hurt_until = now + k_hurt_freeze;
        if (m_hold_until >= 0) m_hold_until += k_hurt_freeze;  // the frozen hands count nothing
    }
    m_last_health = health;

    const sighting* boss = v.foes.empty() ? nullptr : &v.foes.front();
    if (!boss) return c;  // the duel is won: let go and wait for the next scene

    const sighting& me = v.fighter;
    const float boss_vx = boss->velocity.x;
    const float dx = boss->at.x - me.at.x;
    const float toward = sign(dx);
    // Where things will be when the hands act: the gap a reaction time from now.
    const float closing = toward * (me.velocity.x - boss_vx);
    const float gap_now = std::fabs(dx) - me.outline.width() / 2 - boss->outline.width() / 2;
    const float gap = gap_now - closing * static_cast<float>(m_reaction);
    const float behind = room_behind(v, -toward);
    const bool on_ground = grounded(v);

    // Jump the fireballs that come along the ground.
    if (time_to_jump_shot(v, 0.3f, k_jump_late, k_jump_soon) && on_ground)
        m_jump_until = now + k_jump_hold;
    c.jump = now < m_jump_until;

    // The boss strikes a moment after it touches the fighter, and its hit box shows while it does.
    bool blow_near = false;
    for (const sighting& s : v.strikes)
        if (std::fabs(s.at.x - me.at.x) < s.outline.width() / 2 + me.outline.width() / 2 + 0.4f)
            blow_near = true;
    if (gap_now < 0.08f && now >= m_back_until) {
        m_back_until = now + k_contact_back + 0.05 * m_random.range(0, 3);
        // A new stand-off distance each time, so that seeds play out differently.
        m_gap_near = 0.3f + 0.1f * static_cast<float>(m_random.range(0, 4));
        m_gap_far = std::min(k_strike_reach - 0.2f, m_gap_near + 0.9f);
    }

    int move = 0;  // +1 toward the boss, -1 away
    // Backing off from a blow and from a boss too close are two reasons, kept apart.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (now < m_back_until || blow_near)
        move = -1;
    else if (gap > m_gap_far)
        move = 1;
    else if (gap < m_gap_near)
        move = -1;
    // NOLINTEND(bugprone-branch-clone)
    if (move < 0 && behind < 0.3f) move = 0;  // against the wall: stand and fight
    if (move != 0) {
        const bool go_right = (move > 0) == (toward > 0);
        c.right = go_right;
        c.left = !go_right;
    }

    c.fire = gap < k_strike_reach + 0.3f;

    // Charge from afar: hold, lift once the charge is complete, and start again.
    if (m_hold_until >= 0) {
        const bool close = gap < 2.5f && m_hold_until - now > 0.15;
        if (now >= m_hold_until || close) {
            m_hold_until = -1;
        } else {
            c.hold = true;
        }
    } else if (gap > k_charge_gap && now >= m_hurt_until) {
        m_hold_until = now + k_charge_time + k_charge_margin + (1.0 / 60.0) * m_random.range(0, 3);
        c.hold = true;
    }
    return c;
}

}  // namespace kairon::bot
