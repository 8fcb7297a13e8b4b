/*
 * Turns the world's UI entities into painter calls, keeping nothing between frames but two scratch
 * point buffers. One walk over the entities hands each live one to draw_element, so a later entity
 * paints over an earlier one. Within an entity the layers go track, fill, edge, button, stick,
 * text, all on the one box that logical_rect gives. Boxes and touches are both brought to logical
 * pixels with y down before they are compared or drawn.
 */
#include "frontend/hud_view.h"

#include <algorithm>

#include "engine/world.h"
#include "frontend/desktop_ads.h"
#include "frontend/input_mapper.h"
#include "frontend/letterbox.h"
#include "frontend/text.h"

namespace kairon::frontend {
namespace {

constexpr SDL_Color k_track{16, 20, 30, 210};
constexpr SDL_Color k_track_edge{0, 0, 0, 200};
constexpr SDL_Color k_default_fill{220, 220, 220, 255};
constexpr SDL_Color k_button{44, 53, 84, 235};
constexpr SDL_Color k_button_edge{224, 230, 255, 210};
constexpr SDL_Color k_pressed{255, 255, 255, 60};
constexpr SDL_Color k_banner_edge{200, 160, 48, 255};
constexpr SDL_Color k_banner_badge{232, 184, 40, 255};
constexpr SDL_Color k_banner_text{60, 52, 40, 255};

// The slider this image fills: on the image's own entity or the nearest above it.
const slider* filled_slider(const entity& e) {
    // The walk starts at the entity itself, so its own slider wins over one on a parent. The
    // result is a bare pointer that keeps nothing alive: use it at once, while the entity still
    // has its slider.
    for (const entity* at = &e; at; at = at->parent())
        if (auto s = at->slider()) return s.get();
    return nullptr;
}

// Searches the entity and then its children, depth first. A child without a UI part ends its
// branch, so an image below such a child does not count as a fill.
bool has_fill(const entity& e) {
    if (e.image()) return true;
    for (const entity* c : e.children())
        if (c->ui() && has_fill(*c)) return true;
    return false;
}

// Both the touch's start and its present place must lie in the box, edges included: a finger that
// slides off stops lighting the button, and one that slides on from outside does not light it.
bool held_on(const input_mapper& input, const SDL_FRect& r) {
    for (const auto& t : input.touches()) {
        const vec2 a = from_engine(t.began), b = from_engine(t.at);
        if (a.x >= r.x && a.x <= r.x + r.w && a.y >= r.y && a.y <= r.y + r.h && b.x >= r.x &&
            b.x <= r.x + r.w && b.y >= r.y && b.y <= r.y + r.h)
            return true;
    }
    return false;
}

}  // namespace

SDL_FRect banner_rect() {
    // The space left beside the banner is split evenly. The widths subtract as floats, so an odd
    // remainder keeps its half pixel.
    return {(k_logical_width - k_banner_width) / 2, 0, k_banner_width, k_banner_height};
}

SDL_FRect logical_rect(const ui_desc& ui) {
    const rect r =
        ui_rect(ui, static_cast<float>(k_logical_width), static_cast<float>(k_logical_height));
    // The engine's rectangle starts at its bottom edge with y up, so its top edge is y + h. With y
    // 100 and h 50 the top is 150 above the bottom, which is the logical height less 150 from the
    // top.
    return {r.x, k_logical_height - (r.y + r.h), r.w, r.h};
}

const entity* scene_joystick(const world& w) {
    // Inactive and destroyed entities are passed over, so a later stick is found when an earlier
    // one is switched off.
    for (const entity* e : w.entities())
        if (e->ui() && e->ui()->has_joystick && e->active() && !e->destroyed()) return e;
    return nullptr;
}

void hud_view::draw(painter& paint, text_renderer& text, const world& w, const input_mapper& input,
                    const desktop_ads* ads) {
    for (const entity* e : w.entities())
        if (e->ui() && e->active() && !e->destroyed()) draw_element(paint, text, *e, input);
    // `ads` may be null, and then no banner is drawn.
    if (ads) draw_banner(paint, text, *ads);
}

void hud_view::draw_element(painter& paint, text_renderer& text, const entity& e,
                            const input_mapper& input) {
    const ui_desc& ui = *e.ui();
    const SDL_FRect box = logical_rect(ui);

    if (auto s = e.slider()) {
        paint.rect(box.x, box.y, box.w, box.h, k_track);
        // With no image in its tree nothing else would show the slider's value, so a plain fill is
        // painted here. With one, that image's own draw_element call paints the fill and this one
        // would show under it.
        if (!has_fill(e))
            paint.rect(box.x, box.y, box.w * std::clamp(s->normalised(), 0.0f, 1.0f), box.h,
                       k_default_fill);
    }
    if (auto img = e.image()) {
        if (const slider* s = filled_slider(e)) {
            // The cut is measured on the image's own box, not the slider's: 0.25 of a box 200 wide
            // paints 50 from the left. The clamp keeps a value out of range from painting past the
            // box or with a negative width.
            const float w = box.w * std::clamp(s->normalised(), 0.0f, 1.0f);
            paint.rect(box.x, box.y, w, box.h, to_sdl(img->tint()));
        } else {
            paint.rect(box.x, box.y, box.w, box.h, to_sdl(img->tint()));
        }
    }
    // Comes after this entity's own image, which would otherwise cover the edge.
    if (e.slider()) paint.rect_outline(box.x, box.y, box.w, box.h, 2, k_track_edge);
    if (ui.has_button) {
        // A button with an image already has its face from the step above; a plain panel here
        // would hide it.
        if (!e.image()) paint.rect(box.x, box.y, box.w, box.h, k_button);
        paint.rect_outline(box.x, box.y, box.w, box.h, 2, k_button_edge);
        // The highlight is translucent and goes on before the text, so the face shows through and
        // the label stays on top.
        if (held_on(input, box)) paint.rect(box.x, box.y, box.w, box.h, k_pressed);
    }
    if (ui.has_joystick) draw_joystick(paint, e, input);
    if (ui.has_text && !e.ui_text().empty()) {
        text.draw(paint, e.ui_text(), ui.text_size, to_sdl(ui.text_colour), box.x + box.w / 2,
                  box.y + box.h / 2, text_align::centre);
    }
}

void hud_view::draw_joystick(painter& paint, const entity& e, const input_mapper& input) {
    const SDL_FRect box = logical_rect(*e.ui());
    const float radius = std::min(box.w, box.h) / 2;
    const floating_joystick& j = input.joystick();
    // At rest the stick is drawn in the middle of its box; while held, centre and knob follow the
    // input. The drawn radius comes from the box in both cases.
    const bool held = j.held() && input.joystick_enabled();
    const vec2 centre = held ? from_engine(j.centre()) : vec2{box.x + box.w / 2, box.y + box.h / 2};
    const vec2 knob = held ? from_engine(j.knob()) : centre;
    // Each call overwrites m_circle and m_inner, so a shape must be painted before the next is
    // built. `width` matters only to the ring: a filled circle ignores the inner outline.
    auto circle = [&](vec2 at, float rad, float width, SDL_Color c, bool filled) {
        shape_outline(sprite_shape::circle, {2 * rad, 2 * rad}, m_circle);
        shape_outline(sprite_shape::circle, {2 * (rad - width), 2 * (rad - width)}, m_inner);
        for (auto& p : m_circle) p = {at.x + p.x, at.y - p.y};
        // The ring is painted with one point count for both outlines, so they must have equally
        // many points, matched by index.
        for (auto& p : m_inner) p = {at.x + p.x, at.y - p.y};
        if (filled)
            paint.polygon(m_circle.data(), static_cast<int>(m_circle.size()), c);
        else
            paint.ring(m_circle.data(), m_inner.data(), static_cast<int>(m_circle.size()), c);
    };
    const Uint8 a = held ? 150 : 70;
    // The alphas follow from `a`: held, the disc gets 150 / 4 = 37 and the knob 190; at rest, 17
    // and 110.
    circle(centre, radius, radius, SDL_Color{255, 255, 255, static_cast<Uint8>(a / 4)}, true);
    circle(centre, radius, 3, SDL_Color{255, 255, 255, a}, false);
    circle(knob, radius * 0.42f, 0, SDL_Color{255, 255, 255, static_cast<Uint8>(a + 40)}, true);
}

void hud_view::draw_banner(painter& paint, text_renderer& text, const desktop_ads& ads) {
    const desktop_ads::banner* b = ads.showing();
    if (!b) return;
    const SDL_FRect box = banner_rect();
    paint.rect(box.x, box.y, box.w, box.h, to_sdl(k_banner_background));
    paint.rect_outline(box.x, box.y, box.w, box.h, 3, k_banner_edge);
    paint.rect(box.x + 14, box.y + 14, 44, 26, k_banner_badge);
    // The label's centre is the badge's centre: 14 + 44 / 2 = 36 across and 14 + 26 / 2 = 27 down.
    text.draw(paint, "Ad", 16, k_banner_text, box.x + 36, box.y + 27, text_align::centre, true);
    text.draw(paint, "Test banner", 26, k_banner_text, box.x + box.w / 2, box.y + 38,
              text_align::centre, true);
    text.draw(paint, b->unit, 18, k_banner_text, box.x + box.w / 2, box.y + 72, text_align::centre);
}

}  // namespace kairon::frontend
