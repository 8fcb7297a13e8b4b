#include "bot/story_pilot.h"

#include <algorithm>
#include <cmath>

namespace kairon::bot {

namespace {
constexpr float k_band = 0.15f;        // units: half the height of a shot's path
constexpr float k_edge_stop = 0.35f;   // units kept between the fighter's front and a ledge
constexpr float k_headroom = 0.3f;     // units a jump must clear above what it lands on
constexpr double k_jump_hold = 0.06;   // seconds "up" stays down for one jump
constexpr double k_turn_hold = 0.05;   // seconds a direction key is tapped to turn round
constexpr double k_dodge_soon = 0.32;  // seconds: an enemy shot nearer than this is jumped
constexpr double k_dodge_late = 0.06;  // and one nearer than this is past jumping
constexpr float k_still = 0.05f;       // units per second: no vertical motion
constexpr float k_hop_over = 0.9f;     // units of gap at which an oncoming enemy is jumped

bool spans(const box& b, float x) {
    return b.left <= x && x <= b.right;
}
}  // namespace

void story_pilot::start_over() {
    m_dir = 1;
    m_airborne_plan = false;
    m_jump_until = m_turn_until = m_dodge_until = -1;
}

float story_pilot::apex() const {
    return m_jump * m_jump / (2 * m_gravity);
}

float story_pilot::flight_time(float rise) const {
    const float d = m_jump * m_jump - 2 * m_gravity * rise;
    if (d < 0) return -1;
    return (m_jump + std::sqrt(d)) / m_gravity;
}

void story_pilot::learn(const seen_scene& v) {
    if (v.gravity > 0) m_gravity = v.gravity;
    const vec2 vel = v.fighter.velocity;
    // The fighter runs at one speed and leaves the ground at one speed: the fastest seen is it.
    if (std::fabs(vel.x) > 0.5f && std::fabs(vel.y) < k_still)
        m_speed = std::max(m_speed, std::fabs(vel.x));
    if (vel.y > m_jump) m_jump = vel.y;
    // Its own shots, just fired from where it stands, show the height they leave at.
    if (std::fabs(vel.y) < k_still)
        for (const sighting& s : v.shots) {
            const float rel = s.at.x - v.fighter.at.x;
            if (std::fabs(rel) < 1.5f && rel * s.velocity.x > 0)
                m_shot_height = s.at.y - v.fighter.at.y;
        }
}

const box* story_pilot::underfoot(const seen_scene& v) const {
    const box& me = v.fighter.outline;
    const box* best = nullptr;
    for (const box& g : v.ground)
        if (g.left < me.right && me.left < g.right && g.top <= me.bottom + 0.05f &&
            g.top >= me.bottom - 0.2f)
            if (!best || g.top > best->top) best = &g;
    return best;
}

story_pilot::ground_hit story_pilot::below(const seen_scene& v, float x, float from_y) const {
    ground_hit hit;
    for (const box& g : v.ground)
        if (spans(g, x) && g.top <= from_y + 0.05f && (!hit.surface || g.top > hit.surface->top))
            hit.surface = &g;
    const float floor = hit.surface ? hit.surface->top : -INFINITY;
    for (const box& p : v.pits)
        if (spans(p, x) && p.top <= from_y && p.top > floor) hit.deadly = true;
    if (!hit.surface) hit.deadly = true;  // nothing below at all: a fall out of the world
    return hit;
}

bool story_pilot::foe_near(const seen_scene& v, float x, float ground_top) const {
    const float hw = v.fighter.outline.width() / 2;
    for (const sighting& f : v.foes)
        if (std::fabs(f.at.x - x) < hw + f.outline.width() / 2 + 1.0f &&
            f.outline.top > ground_top && f.outline.bottom < ground_top + 0.5f)
            return true;
    return false;
}

bool story_pilot::clear_line(const seen_scene& v, float x0, float x1, float y) const {
    const float lo = std::min(x0, x1), hi = std::max(x0, x1);
    for (const box& s : v.solids)
        if (s.left < hi && s.right > lo && s.bottom < y + k_band && s.top > y - k_band)
            return false;
    return true;
}

bool story_pilot::in_line(const seen_scene& v, const sighting& foe) const {
    const float y = v.fighter.at.y + m_shot_height;
    if (!(foe.outline.bottom < y + k_band && foe.outline.top > y - k_band)) return false;
    const float near = foe.at.x > v.fighter.at.x ? foe.outline.left : foe.outline.right;
    return clear_line(v, v.fighter.at.x, near, y);
}

controls story_pilot::steer(const seen_scene& v) {
    controls c;
    const double now = v.time;
    look_at_time(now);
    if (!v.has_fighter) return c;
    learn(v);

    const sighting& me = v.fighter;
    const float hw = me.outline.width() / 2;
    const int facing = me.faces_left ? -1 : 1;
    const box* floor = underfoot(v);
    const bool grounded = floor && std::fabs(me.velocity.y) < k_still;
    const float lag = static_cast<float>(m_reaction);

    // Jump the shots that come at the fighter.
    if (grounded && time_to_jump_shot(v, 0.0f, k_dodge_late, k_dodge_soon))
        m_dodge_until = now + k_jump_hold;

    // Fire whenever an enemy stands in the line of fire ahead.
    for (const sighting& f : v.foes)
        if (sign(f.at.x - me.at.x) == static_cast<float>(facing) && in_line(v, f)) c.fire = true;

    // The enemy to go for: one in the line of fire, else the nearest, height counting thrice.
    const sighting* target = nullptr;
    float best = INFINITY;
    for (const sighting& f : v.foes) {
        float score =
            std::fabs(f.at.x - me.at.x) + 3 * std::fabs(f.outline.bottom - me.outline.bottom);
        if (in_line(v, f)) score -= 1000;
        if (score < best) {
            best = score;
            target = &f;
        }
    }

    auto go = [&](int dir) {
        c.right = dir > 0;
        c.left = dir < 0;
    };
    c.jump = now < m_jump_until || now < m_dodge_until;

    if (!grounded) {
        // In the air: keep to the jump's way, or let the fall carry on as it goes. Resting on
        // something that is not ground (an enemy's head): walk off it.
        const sighting* under = nullptr;
        for (const sighting& f : v.foes)
            if (f.outline.left < me.outline.right && me.outline.left < f.outline.right &&
                std::fabs(f.outline.top - me.outline.bottom) < 0.1f)
                under = &f;
        if (under && std::fabs(me.velocity.y) < k_still) {
            m_airborne_plan = false;
            m_dir = me.at.x < under->at.x ? -1 : 1;  // off by the nearer side
        }
        // In the air the run keeps its speed unless a key changes it: of going on, going the
        // plan's way or turning back, take the first that comes down on ground.
        const int plan = m_airborne_plan || under ? m_dir : 0;
        const int choices[3] = {plan, plan ? 0 : (me.velocity.x < 0 ? -1 : 1),
                                -(plan ? plan : (me.velocity.x < 0 ? -1 : 1))};
        for (int choice : choices) {
            const float later = choice ? static_cast<float>(choice) * m_speed : me.velocity.x;
            if (lands_safely(v, later)) {
                if (choice) go(choice);
                if (choice && choice != m_dir) m_dir = choice;
                break;
            }
        }
        return c;
    }
    m_airborne_plan = false;
    if (now < m_turn_until) go(m_dir);
    if (!target) return c;

    const int toward = target->at.x < me.at.x ? -1 : 1;
    const float vx = me.velocity.x;

    if (in_line(v, *target)) {
        if (facing != toward) {
            m_dir = toward;
            m_turn_until = now + k_turn_hold;
            go(toward);
        }
        c.fire = true;
        // One walking along the fighter's own ground: hop over it before it walks in.
        const bool same_ground = std::fabs(target->outline.bottom - floor->top) < 0.3f &&
                                 target->outline.right > floor->left &&
                                 target->outline.left < floor->right;
        const float closing = static_cast<float>(toward) * (vx - target->velocity.x);
        const float gap =
            std::fabs(target->at.x - me.at.x) - hw - target->outline.width() / 2 - closing * lag;
        if (same_ground && gap < k_hop_over) {
            // Over it, if there is ground to come down on beyond; else stand and keep firing.
            if (lands_safely(v, static_cast<float>(toward) * m_speed, m_jump)) {
                m_jump_until = now + k_jump_hold;
                m_dir = toward;
                m_airborne_plan = true;
                go(toward);
                c.jump = true;
            }
        }
        return c;
    }

    // Walk toward it.
    m_dir = toward;
    const float front = me.at.x + static_cast<float>(m_dir) * hw;
    const float ahead =
        std::max(0.0f, static_cast<float>(m_dir) * vx) * lag;  // where the hands will catch up
    go(m_dir);

    // A step or a wall ahead: hop up what a jump clears, stop at what it does not.
    for (const box& s : v.solids) {
        const float near = m_dir > 0 ? s.left : s.right;
        const float dist = static_cast<float>(m_dir) * (near - front);
        if (dist < -0.05f || dist > ahead + 0.5f) continue;
        if (!(s.top > me.outline.bottom + 0.2f && s.bottom < me.outline.top)) continue;
        if (s.top - me.outline.bottom <= apex() - k_headroom) {
            m_jump_until = now + k_jump_hold;
            m_airborne_plan = true;
            c.jump = true;
        } else {
            c.left = c.right = false;
        }
        return c;
    }

    // The end of the ground ahead.
    const float d = static_cast<float>(m_dir);
    const float edge = m_dir > 0 ? floor->right : floor->left;
    const float to_edge = d * (edge - front) - ahead;
    if (to_edge > m_speed * flight_time(0) + k_edge_stop) return c;  // no ledge within a jump
    const float centre_then = me.at.x + vx * lag;  // where the fighter will be when the hands act

    // From this ground the target can be shot: wait at the ledge for it to come in line.
    const float shot_y_here = floor->top + (me.at.y - me.outline.bottom) + m_shot_height;
    const bool reachable_by_shot =
        target->outline.bottom < shot_y_here + k_band && target->outline.top > shot_y_here - k_band;
    const bool target_lower = target->outline.bottom < floor->top - 0.5f;

    // Walking off: the run goes on through the fall, so the landing is further out.
    bool drop_safe = false;
    if (const ground_hit first = below(v, edge + d * (hw + 0.2f), floor->top - 0.1f);
        !first.deadly) {
        const float fall = floor->top - first.surface->top;
        const float land_x = edge + d * (hw + m_speed * std::sqrt(2 * fall / m_gravity));
        const ground_hit there = below(v, land_x, floor->top - 0.1f);
        drop_safe = !there.deadly;
        if (foe_near(v, land_x, there.surface->top)) drop_safe = false;  // wait for it to walk away
    }

    // Jumping: the nearest ground across the gap that a running jump reaches, and the point to
    // leave from so as to come down on it with some room to spare.
    const box* landing = nullptr;
    float takeoff = 0;
    const float last_foothold = edge - d * 0.15f;  // the ground test needs the centre over ground
    for (const box& g : v.ground) {
        if (&g == floor) continue;
        const float near = m_dir > 0 ? g.left : g.right, far = m_dir > 0 ? g.right : g.left;
        const float gap = d * (near - edge);
        if (gap < 0) continue;
        const float rise = g.top - floor->top;
        if (rise > apex() - k_headroom) continue;
        const float t = flight_time(rise);
        if (t < 0) continue;
        const float reach = m_speed * t;
        const float room = std::clamp(g.width() / 2 - hw, 0.0f, 0.6f);
        float from = near + d * (hw + room) - d * reach;
        if (d * (from - last_foothold) > 0) from = last_foothold;
        if (d * (centre_then - from) > 0) from = centre_then;  // already past it: leave now
        const float lands = from + d * reach;
        if (d * (lands - near) < hw * 0.5f || d * (far - lands) < hw * 0.5f) continue;
        if (foe_near(v, lands, g.top)) continue;  // not onto an enemy's head
        if (!landing || gap < d * ((m_dir > 0 ? landing->left : landing->right) - edge)) {
            landing = &g;
            takeoff = from;
        }
    }

    const bool at_ledge = to_edge <= k_edge_stop;
    if (reachable_by_shot && !(target_lower && drop_safe)) {
        if (at_ledge) c.left = c.right = false;
        return c;
    }
    if (drop_safe && (target_lower || !landing)) return c;  // walk off onto the ground below
    if (landing) {
        if (d * (centre_then - takeoff) >= -0.05f) {
            // Up stays down until the fighter is off the ground, in case a hit froze its hands.
            m_airborne_plan = true;
            c.jump = true;
        }
        return c;  // run on to the take-off point
    }
    if (at_ledge) c.left = c.right = false;  // nowhere to go this way: wait
    return c;
}

controls story_pilot::decide(const seen_scene& v) {
    controls c = steer(v);
    if (!v.has_fighter || !(v.time < m_dodge_until) || m_airborne_plan || !underfoot(v)) return c;
    // A dodge while running carries on through the air: jump straight up where that would come
    // down over a gap.
    const float vx = c.right ? m_speed : c.left ? -m_speed : 0;
    if (!lands_safely(v, vx, m_jump)) c.left = c.right = false;
    return c;
}

bool story_pilot::lands_safely(const seen_scene& v, float vx_later, float vy_now) const {
    // Step the fall ahead in sixtieths of a second: the hands change the run only a reaction
    // time from now; until then it goes on as it goes.
    const sighting& me = v.fighter;
    const float hw = me.outline.width() / 2;
    float x = me.at.x, bottom = me.outline.bottom, vy = vy_now > 0 ? vy_now : me.velocity.y;
    const float height = me.outline.height();
    constexpr float dt = 1.0f / 60.0f;
    for (float t = 0; t < 4; t += dt) {
        const float vx = t < static_cast<float>(m_reaction) ? me.velocity.x : vx_later;
        const float next = bottom + vy * dt;
        x += vx * dt;
        vy -= m_gravity * dt;
        for (const box& g : v.ground)
            if (bottom >= g.top - 0.01f && next < g.top && x + hw * 0.5f > g.left &&
                x - hw * 0.5f < g.right)
                return true;
        const box at{x - hw, next, x + hw, next + height};
        for (const box& p : v.pits)
            if (p.overlaps(at)) return false;
        bottom = next;
    }
    return false;  // still falling after four seconds: out of the world
}

}  // namespace kairon::bot
