/*
 * Outlines colliders and UI rectangles, labels entities and prints a status line, or does nothing
 * while switched off. The entities are walked twice so that labels are drawn after all the
 * outlines. The painter is switched between output pixels and the design grid on the way, and each
 * step relies on the mode the one before it left.
 */
#include "frontend/ui/debug_overlay.h"

#include <cmath>
#include <cstdio>

#include "engine/world.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {
namespace {
constexpr SDL_Color k_solid{80, 255, 120, 220};
constexpr SDL_Color k_trigger{80, 220, 255, 220};
constexpr SDL_Color k_ui{255, 90, 220, 200};
constexpr SDL_Color k_label{255, 255, 255, 235};
constexpr float k_pi = 3.14159265f;
}  // namespace

void debug_overlay::draw(painter& paint, text_renderer& text, const world& w,
                         const follow_camera& camera, const frame_times& times) {
    if (!m_on) return;
    // Colliders and labels in the world's pixels; UI rectangles and the status line on the
    // design grid.
    const float design = paint.design_box().w / k_logical_width;
    paint.use_pixels();
    for (const entity* e : w.entities()) {
        if (!e->active() || e->destroyed()) continue;
        if (e->ui()) {
            const SDL_FRect b = logical_rect(*e->ui());
            paint.use_design();
            paint.rect_outline(b.x, b.y, b.w, b.h, 1, k_ui);
            // Back to pixels, which the next entity's colliders need.
            paint.use_pixels();
            continue;
        }
        const mat3 m = e->world_matrix();
        const vec3 p = e->position();
        // With z 0 the 3x3 matrix can turn and scale a point but not move it, so the entity's
        // position is added afterwards.
        auto to_screen = [&](vec2 local) {
            const vec3 v = m * vec3{local.x, local.y, 0};
            return camera.to_screen({p.x + v.x, p.y + v.y});
        };
        for (const collider& c : e->colliders()) {
            const collider_desc& d = c.desc;
            m_points.clear();
            switch (d.shape) {
                case shape_kind::box: {
                    // A size of 2 by 1 gives corners at 1 and 0.5 either side of the offset,
                    // listed in order round the box so that its sides do not cross.
                    const float hx = d.size.x / 2, hy = d.size.y / 2;
                    for (vec2 corner : {vec2{-hx, -hy}, vec2{hx, -hy}, vec2{hx, hy}, vec2{-hx, hy}})
                        m_points.push_back(to_screen(corner + d.offset));
                    break;
                }
                // Twenty points, 18 degrees apart. Each goes through the matrix, so an unevenly
                // scaled circle shows as an ellipse.
                case shape_kind::circle:
                    for (int i = 0; i < 20; ++i) {
                        const float a = 2 * k_pi * static_cast<float>(i) / 20;
                        m_points.push_back(to_screen(
                            d.offset + vec2{d.radius * std::cos(a), d.radius * std::sin(a)}));
                    }
                    break;
                case shape_kind::edge_chain:
                    for (vec2 q : d.points) m_points.push_back(to_screen(q));
                    break;
            }
            paint.lines(m_points.data(), static_cast<int>(m_points.size()),
                        d.shape != shape_kind::edge_chain, d.trigger ? k_trigger : k_solid, design);
        }
    }

    // Labels: name, and the state its animator plays.
    for (const entity* e : w.entities()) {
        if (!e->active() || e->destroyed() || e->ui() || (!e->sprite() && e->colliders().empty()))
            continue;
        const vec3 p = e->position();
        const vec2 s = camera.to_screen({p.x, p.y});
        // The margin keeps the label of an entity just outside the view, since part of its text
        // may still reach in.
        if (s.x < -50 || s.x > camera.viewport().x + 50 || s.y < -20 ||
            s.y > camera.viewport().y + 20)
            continue;
        std::string label = e->name();
        if (auto a = e->animator()) label += " [" + a->current() + "]";
        // With a design box 1.5 times k_logical_width wide, the text size is 19.5 and its middle
        // sits 21 pixels above the entity.
        text.draw(paint, label, 13 * design, k_label, s.x, s.y - 14 * design, text_align::centre);
    }

    // A negative m_status_at forces the first build. The absolute difference also refreshes the
    // line when game time jumps back, as a new world's clock may; while game time stands still the
    // old text stays.
    if (m_status_at < 0 || std::fabs(w.time() - m_status_at) >= 0.25) {
        char buf[256];
        // A long scene name is cut to fit the buffer, not written past it.
        std::snprintf(buf, sizeof buf,
                      "frame %.2f ms (logic %.2f, draw %.2f)  %.0f fps  %zu entities  %s  t %.2f s",
                      times.frame_ms, times.logic_ms, times.draw_ms, times.fps, w.live_count(),
                      w.scene_name().c_str(), w.time());
        m_status = buf;
        m_status_at = w.time();
    }
    paint.use_design();
    paint.rect(0, k_logical_height - 28, k_logical_width, 28, {0, 0, 0, 170});
    text.draw(paint, m_status, 15, k_label, 10, k_logical_height - 14, text_align::left);
}

}  // namespace kairon::frontend
