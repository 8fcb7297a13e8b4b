/*
 * Turns world events into particles, a shake and a flash. The callbacks start bursts and timers
 * and note which entities to watch; update() then moves the particles, looks at each watched
 * entity for speed or a turn, and runs the timers down. Watched entities are held by plain
 * pointer, so the world must report a removal before the entity's memory goes. The shake offset is
 * picked once per update, so reading it several times in one picture gives the same value.
 */
#include "frontend/render/effects_view.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace kairon::frontend {
namespace {

// The index fills the high half and the generation goes in below it, so two entities with the same
// index but different generations do not share an entry.
std::uint64_t key_of(const entity& e) {
    return (static_cast<std::uint64_t>(e.id().index) << 32) | e.id().generation;
}

float facing_of(const entity& e) {
    const vec3 right = e.world_matrix() * vec3{1, 0, 0};
    return right.x < 0 ? -1.0f : 1.0f;
}

bool fighter(const entity& e) {
    return e.tag() == "Player";
}

// Both bursts are filled by position and depend on the field order of burst_style. on_anim() and
// update() copy them and change a few fields for their variants, so a change here reaches those
// too.
const burst_style k_sparks{18,
                           3,
                           9,
                           0,
                           360,
                           0.12f,
                           0.3f,
                           0.12f,
                           0.02f,
                           6,
                           2,
                           0.035f,
                           {255, 250, 210, 255},
                           {255, 170, 40, 255}};
const burst_style k_dust{10,
                         0.6f,
                         2.2f,
                         90,
                         150,
                         0.3f,
                         0.55f,
                         0.22f,
                         0.45f,
                         -0.4f,
                         3,
                         0,
                         {190, 170, 140, 170},
                         {140, 125, 105, 140}};

}  // namespace

// The sprite's offset goes through the entity's matrix, so it turns with an entity that faces the
// other way.
vec2 effects_view::centre_of(const entity& e) const {
    const vec3 p = e.position();
    vec2 c{p.x, p.y};
    if (const sprite_desc* s = e.sprite()) {
        const vec3 o = e.world_matrix() * vec3{s->look.offset.x, s->look.offset.y, 0};
        c = c + vec2{o.x, o.y};
    }
    return c;
}

// Where a fighter stands: the bottom of its drawn box.
vec2 effects_view::feet_of(const entity& e) const {
    const vec2 c = centre_of(e);
    const sprite_desc* s = e.sprite();
    return {c.x, c.y - (s ? s->look.size.y / 2 : 0.9f) + 0.05f};
}

void effects_view::shake_by(float units) {
    // The old shake is first cut to what is left of it, so this must come before the timer
    // restarts. A shake of 0.12 halfway through counts as 0.06, and a new 0.12 makes 0.18;
    // repeated hits stop adding at 0.6.
    m_shake = std::max(m_shake * (m_shake_left / k_shake_seconds), 0.0f) + units;
    m_shake = std::min(m_shake, 0.6f);
    m_shake_left = k_shake_seconds;
}

void effects_view::on_anim(const entity& e, std::string_view state) {
    const std::uint64_t key = key_of(e);
    std::string& last = m_state[key];
    // Read before the new state overwrites it, since landing is seen as a fighter leaving "jump".
    const bool was_jumping = last == "jump";
    last = std::string(state);
    const vec2 at = centre_of(e);

    if (state == "golpe" || state == "hurt") m_particles.burst(at, k_sparks);
    if (fighter(e)) {
        if (state == "hurt") shake_by(0.12f);
        if (state == "magia") m_flash_left = k_flash_seconds;
        if (was_jumping && state != "jump") m_particles.burst(feet_of(e), k_dust);
        // Fighters placed by the scene may have no spawn event, so their first animation starts
        // the watch. An existing entry is kept, as replacing it would lose the facing that
        // update() compares with.
        if (!m_watched.count(key)) m_watched[key] = {&e, facing_of(e), false};
    }
    if (state == "dead" && e.tag() == "enemy") {
        // A boss fills more of the screen than a small enemy, and shakes it harder.
        const sprite_desc* s = e.sprite();
        const float size = s ? std::max(s->look.size.x, s->look.size.y) : 1.0f;
        // A sprite 3 units on its longer side shakes by 0.18; from 5 units up it stays at 0.3.
        shake_by(std::clamp(0.06f * size, 0.04f, 0.3f));
        burst_style big = k_sparks;
        big.count = 36;
        big.speed_max = 12;
        m_particles.burst(at, big);
    }
}

// Every spawned entity outside the UI is watched here, whatever its speed; update() decides each
// frame whether it is fast enough for a trail.
void effects_view::on_spawn(const entity& e, std::string_view, vec3, vec3) {
    if (e.ui()) return;
    m_watched[key_of(e)] = {&e, facing_of(e), true};
}

void effects_view::on_destroy(const entity& e) {
    m_watched.erase(key_of(e));
    m_state.erase(key_of(e));
}

// Keys and pointers belong to the scene being left, so they go together with its particles and
// timers.
void effects_view::on_scene(std::string_view, int) {
    m_watched.clear();
    m_state.clear();
    m_particles.clear();
    m_shake = m_shake_left = m_flash_left = 0;
}

void effects_view::update(float dt) {
    m_particles.update(dt);
    for (auto& [key, w] : m_watched) {
        const entity& e = *w.e;
        if (e.destroyed() || !e.active()) continue;
        if (w.trail) {
            auto b = e.body();
            if (!b) continue;
            const vec2 v = b->velocity();
            if (length(v) <= k_trail_speed) continue;
            const vec2 at = centre_of(e);
            for (int i = 0; i < 2; ++i) {
                particle p;
                // Placed at random along the path covered this frame, so the trail has no gaps: at
                // 12 units per second and 1/60 s, up to 0.2 units behind.
                p.position = at - v * (dt * m_particles.random());
                p.velocity = v * -0.08f + vec2{(m_particles.random() - 0.5f) * 0.8f,
                                               (m_particles.random() - 0.5f) * 0.8f};
                p.life = 0.22f + 0.12f * m_particles.random();
                p.size = 0.2f;
                p.size_end = 0.02f;
                p.colour = {255, 236, 180, 190};
                m_particles.emit(p);
            }
            continue;
        }
        // A fighter turning on the ground kicks up dust.
        const float f = facing_of(e);
        if (f != w.facing) {
            // Stored in mid-jump too, so a turn made in the air does not raise turning dust after
            // the landing.
            w.facing = f;
            auto it = m_state.find(key);
            // A fighter with no recorded state counts as being on the ground.
            if (it == m_state.end() || it->second != "jump") {
                burst_style s = k_dust;
                s.count = 6;
                s.angle = f > 0 ? 160 : 20;  // thrown back from the new heading
                s.spread = 50;
                m_particles.burst(feet_of(e), s);
            }
        }
    }
    if (m_shake_left > 0) {
        m_shake_left = std::max(0.0f, m_shake_left - dt);
        const float k = m_shake * (m_shake_left / k_shake_seconds);
        m_shake_now = {(m_particles.random() * 2 - 1) * k, (m_particles.random() * 2 - 1) * k};
    } else {
        m_shake_now = {};
    }
    m_flash_left = std::max(0.0f, m_flash_left - dt);
}

vec2 effects_view::shake() const {
    return m_shake_now;
}

float effects_view::flash() const {
    return m_flash_left / k_flash_seconds;
}

// Halfway through the flash this gives 55, or 12 with reduced flashing.
int effects_view::flash_alpha(bool reduced) const {
    return static_cast<int>(std::lround((reduced ? 24 : 110) * flash()));
}

}  // namespace kairon::frontend
