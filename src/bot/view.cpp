/*
 * look() empties the scene view and refills it in one pass over the world's active entities,
 * sorting those it recognises into bars, fighter, foes, pits, still outlines, strikes and shots.
 * Two later steps need the finished lists: foe velocities come from the positions kept by the
 * previous call, and bars are paired with the fighter and the first foe. kind() and
 * shot_closing_in() then work from the view alone. Pass the same seen_scene each time, since it
 * carries those earlier positions.
 */
#include "bot/view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kairon::bot {

namespace {
bool is_foe_tag(std::string_view tag) {
    return tag == "enemy" || tag == "Ostrel" || tag == "Ostren" || tag == "Nesmir";
}
bool is_story_tag(std::string_view tag) {
    return tag == "Ostrel" || tag == "Ostren" || tag == "Nesmir";
}

void grow(box& b, vec3 p) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
}

sighting sight(const entity& e) {
    sighting s;
    s.who = &e;
    s.id = e.id();
    const vec3 p = e.position();
    s.at = {p.x, p.y};
    if (auto b = e.body(); b) s.velocity = b->velocity();
    s.faces_left = e.right().x < 0;
    s.outline = outline_of(e);
    return s;
}

// The text of a bar's label: its own, or that of its first child that shows one.
std::string label_of(const entity& e) {
    if (e.ui() && e.ui()->has_text) return e.ui()->text;
    for (const entity* c : e.children())
        if (c->ui() && c->ui()->has_text) return c->ui()->text;
    return {};
}
}  // namespace

// The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

box outline_of(const entity& e) {
    // Starting inside out lets the first point set all four sides. If no point is ever added, as
    // with an empty chain, the box stays inverted and empty() reports it.
    box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
    if (e.colliders().empty()) return {};
    const vec3 at = e.position();
    const mat3 m = e.world_matrix();
    for (const collider& c : e.colliders()) {
        const collider_desc& d = c.desc;
        auto put = [&](float x, float y) { grow(b, at + m * vec3{x, y, 0}); };
        switch (d.shape) {
            case shape_kind::box: {
                const float hx = d.size.x / 2, hy = d.size.y / 2;
                // All four corners are needed, because after a rotation any of them may be the
                // extreme one: a 2 by 1 box turned 90 degrees gets an outline 1 wide and 2 tall.
                put(d.offset.x - hx, d.offset.y - hy);
                put(d.offset.x + hx, d.offset.y - hy);
                put(d.offset.x - hx, d.offset.y + hy);
                put(d.offset.x + hx, d.offset.y + hy);
                break;
            }
            case shape_kind::circle:
                put(d.offset.x - d.radius, d.offset.y - d.radius);
                put(d.offset.x + d.radius, d.offset.y + d.radius);
                break;
            case shape_kind::edge_chain:
                for (vec2 q : d.points) put(q.x, q.y);
                break;
        }
    }
    return b;
}

// The order decides: any pit or story tag settles on story before bars are counted. One "enemy"
// with two bars gives super; two enemies, or one with a single bar, give story.
campaign seen_scene::kind() const {
    if (!has_fighter) return campaign::unknown;
    if (!pits.empty()) return campaign::story;
    bool lone_enemy = false;
    for (const sighting& f : foes) {
        if (is_story_tag(f.who->tag())) return campaign::story;
        lone_enemy = true;
    }
    // A boss shows its own bar beside the fighter's.
    if (lone_enemy && foes.size() == 1 && bars.size() >= 2) return campaign::super;
    return campaign::story;
}

void look(const world& w, seen_scene& v) {
    // The old foes and time must be saved before the lists are cleared and the clock is
    // overwritten, or there would be nothing to measure motion against.
    v.last_foes.clear();
    for (const sighting& f : v.foes) v.last_foes.push_back({f.id, f.at});
    v.last_time = v.time;
    v.scene = w.scene_name();
    v.time = w.time();
    v.screen_w = w.input().screen_width();
    v.screen_h = w.input().screen_height();
    v.gravity = -w.project().physics.gravity.y;
    v.has_fighter = false;
    v.foes.clear();
    v.shots.clear();
    v.strikes.clear();
    v.ground.clear();
    v.solids.clear();
    v.pits.clear();
    v.bars.clear();
    // Both pointers aim into v.bars, so they are dropped with its old contents and set again only
    // once the list has stopped growing.
    v.fighter_bar = v.foe_bar = nullptr;

    const int platform = w.layer("Platform");
    for (const entity* e : w.entities()) {
        if (!e->active()) continue;  // hidden: a sheathed hit box, a switched-off part
        const std::string& tag = e->tag();
        if (e->ui()) {
            if (auto s = e->slider(); s && e->ui()->has_slider) {
                health_bar_view bar;
                bar.who = e;
                bar.value = s->value();
                bar.maximum = s->maximum();
                bar.normalised = s->normalised();
                const rect r = ui_rect(*e->ui(), static_cast<float>(v.screen_w),
                                       static_cast<float>(v.screen_h));
                bar.left_side = r.x + r.w / 2 < static_cast<float>(v.screen_w) / 2;
                bar.label = label_of(*e);
                v.bars.push_back(std::move(bar));
            }
            continue;
        }
        if (tag == "Player" && !v.has_fighter && e->body()) {
            v.has_fighter = true;
            v.fighter = sight(*e);
        } else if (is_foe_tag(tag) && e->parent() == nullptr) {
            // Only root entities count, so a tagged child part does not become a second foe and
            // upset the lone-enemy test in kind().
            v.foes.push_back(sight(*e));
        } else if (tag == "fallDetector") {
            if (box b = outline_of(*e); !b.empty()) v.pits.push_back(b);
        } else if (e->body() && e->body()->type() == body_type::static_body) {
            if (box b = outline_of(*e); !b.empty()) {
                v.solids.push_back(b);
                // The test for a negative number keeps an entity from matching a "Platform" layer
                // that was not found.
                if (e->layer() == platform && platform >= 0) v.ground.push_back(b);
            }
        } else if (e->name() == "HitBox" && e->parent() && is_foe_tag(e->parent()->tag())) {
            v.strikes.push_back(sight(*e));
        } else if (!e->template_name().empty() && e->parent() == nullptr && e->body()) {
            const vec2 vel = e->body()->velocity();
            // Shots fly along their own axis; an explosion drifts upward.
            if (std::fabs(vel.x) > 2 && std::fabs(vel.x) > std::fabs(vel.y))
                v.shots.push_back(sight(*e));
        }
    }

    // Bosses and walkers are moved by their behaviours, not by their bodies: their motion is
    // what they did since the last sight.
    const double dt = v.time - v.last_time;
    // Skipped when the clock stood still or went back, which also avoids dividing by zero. A foe
    // that moved from x 2.0 to 2.1 in 0.02 s gets 5 units per second; one not seen last time keeps
    // its body's velocity.
    if (dt > 0 && v.last_time >= 0)
        for (sighting& f : v.foes) {
            for (const auto& [id, at] : v.last_foes)
                if (id == f.id) f.velocity = (f.at - at) * static_cast<float>(1 / dt);
        }

    // Whose bar is whose: the label names its owner; else the fighter's sits on the left.
    const std::string_view fighter_name =
        v.has_fighter ? std::string_view(v.fighter.who->name()) : std::string_view{};
    const std::string_view foe_name =
        v.foes.empty() ? std::string_view{} : std::string_view(v.foes.front().who->name());
    for (const health_bar_view& b : v.bars) {
        if (!fighter_name.empty() && same_name(b.label, fighter_name))
            v.fighter_bar = &b;
        else if (!foe_name.empty() && same_name(b.label, foe_name))
            v.foe_bar = &b;
    }
    // Leftover bars go by place. The fighter takes the first one on the left, or the only bar
    // wherever it sits; the next leftover goes to the foe, even from the left side.
    for (const health_bar_view& b : v.bars) {
        if (&b == v.fighter_bar || &b == v.foe_bar) continue;
        if (!v.fighter_bar && (b.left_side || v.bars.size() == 1))
            v.fighter_bar = &b;
        else if (!v.foe_bar && !v.foes.empty())
            v.foe_bar = &b;
    }
}

// The sign of rel turns relative velocity into closing speed from either side. A shot 6 units to
// the right moving at -10 towards a still fighter closes at 10; with both outlines 1 wide the
// clear space is 5, so it arrives in 0.5 s. Overlapping outlines give 0, and with no such shot
// seconds stays at 1e6.
bool shot_closing_in(const seen_scene& v, float above, float& seconds) {
    const box& me = v.fighter.outline;
    bool any = false;
    seconds = 1e6f;
    for (const sighting& s : v.shots) {
        const float rel = s.at.x - v.fighter.at.x;
        const float closing = (rel < 0 ? 1.0f : -1.0f) * (s.velocity.x - v.fighter.velocity.x);
        if (closing <= 0.5f) continue;  // flying away: the bot's own shot, or one gone past
        if (!(s.outline.bottom < me.top && me.bottom < s.outline.top + above))
            continue;  // over or under
        const float clear = std::fabs(rel) - me.width() / 2 - s.outline.width() / 2;
        seconds = std::min(seconds, std::max(0.0f, clear) / closing);
        any = true;
    }
    return any;
}

}  // namespace kairon::bot
