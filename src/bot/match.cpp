/*
 * Drives a bot through a scene in a world of its own and reports how the run ended. Each turn of
 * the loop lets the bot look and act, hands its view to the cause tracker, tests for an ending,
 * and only then advances the world. The tracker compares each sight with the one before, so it
 * must be fed in order, and its verdict is asked for once the fighter is missing from a view.
 */
#include "bot/match.h"

#include <cmath>

#include "bot/autoplay_bot.h"

namespace kairon::bot {

namespace {
box grown(const box& b, float by) {
    return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

// Speed of approach along x, relative to the fighter. A shot 2 units to the right moving at -6
// while the fighter runs at +1 gives -1 * (-6 - 1) = 7, above the 0.5 threshold.
bool closing_in(const sighting& s, const sighting& fighter) {
    const float rel = s.at.x - fighter.at.x;
    return (rel < 0 ? 1.0f : -1.0f) * (s.velocity.x - fighter.velocity.x) > 0.5f;
}

}  // namespace

const char* run_end_name(run_end e) {
    switch (e) {
        case run_end::won:
            return "won";
        case run_end::died:
            return "died";
        case run_end::timed_out:
            return "timed out";
        case run_end::no_fighter:
            return "no fighter";
    }
    return "?";
}

// Runs before the stored sight is replaced: a spent shot exists only in the old one, while blows
// and touches count from either. The order of the tests settles ties, and a shot still in flight
// is blamed only when nothing else was close.
std::string cause_tracker::blame(const seen_scene& now) const {
    for (const threat& t : m_shots) {
        if (t.id.resolve() == nullptr) return cause::shot;  // it reached the fighter and was spent
    }
    bool blow = m_blow_near, touch = m_touching;
    const box me = grown(now.fighter.outline, 0.2f);
    for (const sighting& s : now.strikes) blow = blow || s.outline.overlaps(me);
    for (const sighting& f : now.foes) touch = touch || f.outline.overlaps(me);
    if (blow) return cause::blow;
    if (touch) return cause::touch;
    if (!m_shots.empty()) return cause::shot;
    return cause::unknown;
}

void cause_tracker::see(const seen_scene& v) {
    if (!v.has_fighter) return;  // the last sight stays, for the verdict
    const float health = v.fighter_bar ? v.fighter_bar->value : 0;
    if (m_seen && health < m_health) {
        m_last = blame(v);
        // Only the first loss that empties the bar is kept; a missing bar reads as zero.
        if (health <= 0 && m_fatal.empty()) m_fatal = m_last;
    }
    m_seen = true;
    m_health = health;
    m_max = v.fighter_bar ? v.fighter_bar->maximum : 0;
    m_fighter = v.fighter.outline;
    m_velocity = v.fighter.velocity;
    m_pits = v.pits;

    const box near = grown(v.fighter.outline, 3.0f);
    const box reach = grown(v.fighter.outline, 0.2f);
    m_shots.clear();
    for (const sighting& s : v.shots)
        if (s.outline.overlaps(near) && closing_in(s, v.fighter))
            m_shots.push_back({s.id, s.outline});
    m_blow_near = false;
    for (const sighting& s : v.strikes) m_blow_near = m_blow_near || s.outline.overlaps(reach);
    m_touching = false;
    for (const sighting& f : v.foes) m_touching = m_touching || f.outline.overlaps(reach);
}

std::string cause_tracker::verdict() const {
    // A fall kills outright, whatever the bar shows: look where the fighter was heading.
    const float ahead = (std::fabs(m_velocity.x) + std::fabs(m_velocity.y)) * 0.1f + 0.3f;
    // The margin grows with speed: at velocity (3, -8) it is 11 * 0.1 + 0.3 = 1.4 units on every
    // side.
    const box me = grown(m_fighter, ahead);
    for (const box& p : m_pits)
        if (p.overlaps(me)) return cause::fall;
    if (!m_fatal.empty()) return m_fatal;
    if (!m_last.empty()) return m_last;
    return cause::unknown;
}

namespace {
template <class Load>
run_result play(const asset_library& assets, const catalogue& types, const run_options& o,
                world_observer* watcher, Load&& load) {
    world w(assets, types, o.seed);
    scene_watch scenes;
    // Registered before the load, so that the opening scene is counted in loads_at_start.
    w.add_observer(&scenes);
    if (watcher) w.add_observer(watcher);
    load(w);
    const std::string scene = w.scene_name();
    const int loads_at_start = scenes.loads;

    autoplay_bot bot(o.seed);
    cause_tracker causes;
    run_result r;
    // Rounded, since the quotient may fall just short of a whole number: 120 s at 1/60 s is 7200
    // frames.
    const auto frames = static_cast<std::uint64_t>(std::llround(o.seconds / o.frame_time));
    const float dt = static_cast<float>(o.frame_time);
    for (std::uint64_t i = 0;; ++i) {
        bot.before_frame(w, i == 0 ? 0.0 : w.time() + o.frame_time);
        const seen_scene& v = bot.view();
        causes.see(v);
        if (!v.has_fighter) {
            r.end = i == 0 ? run_end::no_fighter : run_end::died;
            if (r.end == run_end::died) r.cause = causes.verdict();
            break;
        }
        // Tested after the fighter check, so a death in the last allowed frame still counts as
        // died.
        if (i >= frames) {
            r.end = run_end::timed_out;
            break;
        }
        w.frame(dt);
        r.frames = i + 1;
        // Loading the same scene again is no win; the name must differ too.
        if (scenes.loads > loads_at_start && scenes.last != scene) {
            r.end = run_end::won;
            r.next_scene = scenes.last;
            break;
        }
    }
    r.seconds = w.time();
    r.health = causes.last_health();
    r.health_max = causes.last_max();
    return r;
}

}  // namespace

run_result play_scene(const asset_library& assets, const catalogue& types, const std::string& scene,
                      const run_options& o, world_observer* watcher) {
    return play(assets, types, o, watcher, [&](world& w) { w.load_scene_now(scene); });
}

run_result play_scene(const asset_library& assets, const catalogue& types, const scene_desc& scene,
                      int build_index, const run_options& o, world_observer* watcher) {
    return play(assets, types, o, watcher, [&](world& w) { w.load_scene_now(scene, build_index); });
}

}  // namespace kairon::bot
