/*
 * Keeps a picture of some entities on screen for a short while after the world removes them.
 * on_destroy() copies what drawing needs and picks one of two endings: the rest of a "dead"
 * animation, or a topple on a single frame for the "Player" layer. draw() drops the pictures whose
 * time is up and works out the others from their age alone, so `now` must come from the same clock
 * as the world's time().
 */
#include "frontend/render/fallen.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/entity.h"
#include "engine/sprite_sheet.h"
#include "engine/world.h"
#include "frontend/render/camera.h"
#include "frontend/render/painter.h"
#include "frontend/render/sheet_textures.h"

namespace kairon::frontend {
namespace {

// Both ends are included, so a tag with a single frame still counts that frame's duration.
double tag_seconds(const sprite_sheet& sheet, int from, int to) {
    double s = 0;
    for (int i = from; i <= to; ++i) s += sheet.frames[static_cast<std::size_t>(i)].duration;
    return s;
}

}  // namespace

void fallen_view::on_destroy(const world& w, const entity& e) {
    const sprite_desc* sprite = e.sprite();
    if (!sprite || !sprite->sheet || sprite->tile > 0 || !e.active()) return;
    const sprite_sheet& sheet = *sprite->sheet;
    fallen f;
    // The sheet is kept by pointer, not copied, so it must outlive the picture; the rest is copied
    // because the entity is going away.
    f.sheet = &sheet;
    f.since = w.time();
    f.position = {e.position().x, e.position().y};
    f.size = sprite->look.size;
    f.offset = sprite->look.offset;
    // Turned to y = -180 the entity's matrix mirrors x.
    f.mirrored = (e.world_matrix() * vec3{1, 0, 0}).x < 0;
    const auto a = e.animator();
    const sheet_tag* dead = a && a->current() == "dead" ? sheet.tag("dead") : nullptr;
    if (dead) {
        f.tag_from = dead->from;
        f.tag_to = dead->to;
        f.played = a->state_time();
        // Only the unseen part is kept: a 0.8 s animation removed at 0.3 s leaves 0.5 s, and one
        // already finished leaves 0.
        f.length = std::max(0.0, tag_seconds(sheet, dead->from, dead->to) - f.played);
    } else if (e.layer() == w.project().layer("Player")) {
        const sheet_tag* hurt = sheet.tag("hurt");
        const sheet_tag* idle = sheet.tag("idle");
        // Uses the second "hurt" frame, or the first if there is just one; without that tag the
        // first "idle" frame, and failing that frame 0.
        const int frame = hurt ? hurt->from + 1 <= hurt->to ? hurt->from + 1 : hurt->from
                               : (idle ? idle->from : 0);
        f.tag_from = f.tag_to = frame;
        f.topples = true;
        f.length = k_topple_seconds;
    } else {
        return;
    }
    // draw() divides by the length, so an entry with no time left must not get in.
    if (f.length > 0) m_fallen.push_back(f);
}

void fallen_view::draw(painter& paint, const follow_camera& camera, sheet_textures& textures,
                       double now) {
    m_fallen.erase(std::remove_if(m_fallen.begin(), m_fallen.end(),
                                  [&](const fallen& f) { return now - f.since >= f.length; }),
                   m_fallen.end());
    for (const fallen& f : m_fallen) {
        SDL_Texture* t = textures.get(*f.sheet);
        if (!t) continue;
        const double age = now - f.since;
        const float k = static_cast<float>(std::clamp(age / f.length, 0.0, 1.0));
        int index = f.tag_to;
        if (!f.topples) {
            const sheet_tag tag{"dead", f.tag_from, f.tag_to, tag_direction::forward};
            // Continues from the time the entity had already played, so the animation does not
            // start over at the removal.
            index = frame_at(*f.sheet, tag, f.played + age, false);
        }
        const sheet_frame& fr = f.sheet->frames[static_cast<std::size_t>(index)];
        // It falls away from its front, about the middle of its feet, and sinks a little.
        const float angle = f.topples ? k_topple_degrees * k * k * 3.14159265f / 180 : 0;
        const float turn = f.mirrored ? -angle : angle;
        const float c = std::cos(turn), s = std::sin(turn);
        const float hw = f.size.x / 2, hh = f.size.y / 2;
        const vec2 feet{f.position.x + f.offset.x, f.position.y + f.offset.y - hh};
        const float sink = f.topples ? 0.25f * k : 0;
        // Measured from the feet with y up, starting at the top left and going clockwise, so the
        // turn below pivots on the ground and not on the sprite's middle.
        const vec2 local[4] = {{-hw, 2 * hh}, {hw, 2 * hh}, {hw, 0}, {-hw, 0}};
        vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            // Negating x while keeping the corner order flips the image itself, which is why a
            // mirrored body also needs its turn negated to fall backwards.
            const float x = f.mirrored ? -local[i].x : local[i].x, y = local[i].y;
            corners[i] = camera.to_screen({feet.x + x * c - y * s, feet.y + x * s + y * c - sink});
        }
        // Solid for the first 60% of its time, then fading evenly: at k = 0.8 about half is left.
        const float alpha = k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f;
        paint.image(t, SDL_Rect{fr.x, fr.y, fr.w, fr.h}, corners,
                    SDL_Color{255, 255, 255, static_cast<Uint8>(std::lround(255 * alpha))});
    }
}

}  // namespace kairon::frontend
