#include "frontend/ui/hud_view.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "frontend/input/input_mapper.h"
#include "frontend/input/touch_size.h"
#include "frontend/platform/desktop_ads.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/text.h"
#include "frontend/ui/shown_name.h"

namespace kairon::frontend {
namespace {

constexpr SDL_Color k_track{16, 20, 30, 210};
constexpr SDL_Color k_track_edge{0, 0, 0, 200};
constexpr SDL_Color k_default_fill{220, 220, 220, 255};
constexpr SDL_Color k_button{44, 53, 84, 235};
constexpr SDL_Color k_button_edge{224, 230, 255, 210};
constexpr SDL_Color k_pressed{255, 255, 255, 60};
// Opaque: a moon or a lamp just behind a boss's name must not show through it.
constexpr SDL_Color k_top_band{8, 10, 20, 255};
constexpr SDL_Color k_top_band_edge{70, 78, 110, 255};
constexpr SDL_Color k_banner_edge{200, 160, 48, 255};
constexpr SDL_Color k_banner_badge{232, 184, 40, 255};
constexpr SDL_Color k_banner_text{60, 52, 40, 255};

// The slider this image fills: on the image's own entity or the nearest above it.
const slider* filled_slider(const entity& e) {
    for (const entity* at = &e; at; at = at->parent())
        if (auto s = at->slider()) return s.get();
    return nullptr;
}

// The entity holding the slider this image fills (as filled_slider).
const entity* filled_bar(const entity& e) {
    for (const entity* at = &e; at; at = at->parent())
        if (at->slider()) return at;
    return nullptr;
}

// Whether a bar is tall and long enough for its number to be drawn on it.
bool numbered(const entity& bar) {
    return logical_rect(*bar.ui()).h >= 14 && bar.slider()->maximum() > 1;
}

bool has_fill(const entity& e) {
    if (e.image()) return true;
    for (const entity* c : e.children())
        if (c->ui() && has_fill(*c)) return true;
    return false;
}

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

std::string without_key_hint(const std::string& text) {
    const std::size_t open = text.rfind("  [");
    if (open == std::string::npos || text.back() != ']' || text.size() - open > 3 + 4) return text;
    return text.substr(0, open);
}

SDL_FRect banner_rect(float least) {
    const float per_dp = (least > 0 ? least : k_touch_target_dp) / k_touch_target_dp;
    const float w = k_banner_width_dp * per_dp, h = k_banner_height_dp * per_dp;
    return {(k_logical_width - w) / 2, 0, w, h};
}

SDL_FRect banner_button(const SDL_FRect& box) {
    const float u = box.h / k_banner_height_dp;
    return {box.x + box.w - 64 * u, box.y + 11 * u, 54 * u, 28 * u};
}

house_banner_words house_banner_for(std::string_view unit) {
    // A duel's banner asks the player to the story; every other one to the duels.
    if (unit.find("super") != std::string_view::npos)
        return {"story", "Kairon: the story", "Five lands to cross"};
    return {"super", "Kairon: ten duels", "Ten champions wait"};
}

SDL_FRect logical_rect(const ui_desc& ui) {
    const rect r =
        ui_rect(ui, static_cast<float>(k_logical_width), static_cast<float>(k_logical_height));
    return {r.x, k_logical_height - (r.y + r.h), r.w, r.h};
}

std::vector<input_mapper::grown_button> scene_buttons(const world& w, float least) {
    std::vector<input_mapper::grown_button> out;
    for (const entity* e : w.entities())
        if (e->ui() && e->ui()->has_button && e->active() && !e->destroyed()) {
            const SDL_FRect real = logical_rect(*e->ui());
            out.push_back({at_least(real, least), real});
        }
    return out;
}

std::vector<SDL_FRect> scene_hud(const world& w) {
    std::vector<SDL_FRect> out;
    for (const entity* e : w.entities()) {
        const ui_desc* ui = e->ui();
        if (!ui || !e->active() || e->destroyed() || ui->has_button || ui->has_joystick) continue;
        if (ui->has_text && ui->text_size >= 40) continue;
        out.push_back(logical_rect(*ui));
    }
    return out;
}

const entity* scene_joystick(const world& w) {
    for (const entity* e : w.entities())
        if (e->ui() && e->ui()->has_joystick && e->active() && !e->destroyed()) return e;
    return nullptr;
}

void hud_view::draw(painter& paint, text_renderer& text, const world& w, const input_mapper& input,
                    const desktop_ads* ads, float least) {
    // The scene's bars and names along the top stand on solid panels hung from the top edge,
    // one each side of the middle, so no sky, moon or bright wall is ever behind a name.
    SDL_FRect panel[2] = {{0, 0, -1, 0}, {0, 0, -1, 0}};
    for (const SDL_FRect& r : scene_hud(w)) {
        if (r.y + r.h >= k_logical_height / 4.0f) continue;
        SDL_FRect& p = panel[r.x + r.w / 2 < k_logical_width / 2.0f ? 0 : 1];
        const float x0 = r.x - 6, x1 = r.x + r.w + 6, y1 = r.y + r.h + 6;
        if (p.w < 0) {
            p = {x0, 0, x1 - x0, y1};
        } else {
            const float l = std::min(p.x, x0), rr = std::max(p.x + p.w, x1);
            p = {l, 0, rr - l, std::max(p.h, y1)};
        }
    }
    // Both the same depth: one band along the top, with no sliver of a moon or a lamp under
    // the shorter one.
    if (panel[0].w > 0 && panel[1].w > 0)
        panel[0].h = panel[1].h = std::max(panel[0].h, panel[1].h);
    const SDL_FRect out = output_in_design(paint);
    for (const SDL_FRect& p : panel)
        if (p.w > 0) {
            paint.rect(p.x, out.y, p.w, p.h - out.y, k_top_band);
            paint.rect(p.x, p.h, p.w, 2, k_top_band_edge);
        }
    for (const entity* e : w.entities())
        if (e->ui() && e->active() && !e->destroyed() && (m_buttons_shown || !e->ui()->has_button))
            draw_element(paint, text, w, *e, input, least);
    // Each bar's number, on top of its fill and label: the slider's value over its maximum.
    if (m_look.health_number)
        for (const entity* e : w.entities()) {
            auto sl = e->slider();
            if (!sl || !e->ui() || !e->active() || e->destroyed()) continue;
            const SDL_FRect box = logical_rect(*e->ui());
            if (!numbered(*e)) continue;
            const std::string n = std::to_string(static_cast<int>(std::lround(sl->value()))) +
                                  " / " +
                                  std::to_string(static_cast<int>(std::lround(sl->maximum())));
            const float size = std::max(box.h * 0.8f, m_look.least_text);
            const float tw = text.width(paint, n, size, true);
            const float x = box.x + box.w - tw - 8, y = box.y + box.h / 2;
            paint.rect(x - 4, y - size * 0.55f, tw + 8, size * 1.1f, {0, 0, 0, 210});
            text.draw(paint, n, size, {255, 255, 255, 255}, x, y, text_align::left, true);
        }
    if (m_touch_first && m_buttons_shown)
        if (const entity* j = scene_joystick(w)) draw_ghosts(paint, text, input, w.time(), *j);
    if (ads) draw_banner(paint, text, *ads, least);
}

void hud_view::draw_ghosts(painter& paint, text_renderer& text, const input_mapper& input,
                           double now, const entity&) {
    static const phrasebook english;
    const phrasebook& words = m_words ? *m_words : english;
    const input_mapper::used_parts& used = input.used();
    // Each label fades over a second from when its control is first used.
    auto fade = [&](bool is_used, double& since) {
        if (!is_used) return 1.0f;
        if (since < 0) since = now;
        return static_cast<float>(std::clamp(1.0 - (now - since), 0.0, 1.0));
    };
    const float stick = fade(used.stick, m_used_at[0]), action = fade(used.action, m_used_at[1]),
                jump = fade(used.jump, m_used_at[2]);
    const SDL_FRect out = output_in_design(paint);
    const bool left = input.layout().left_handed;
    const float size = std::max(20.0f, m_look.least_text);
    auto label = [&](say what, float x, float y, float a) {
        if (a <= 0) return;
        const std::string t = words(what);
        const float tw = text.width(paint, t, size, true);
        paint.rect(x - tw / 2 - 8, y - size * 0.65f, tw + 16, size * 1.3f,
                   {8, 10, 20, static_cast<Uint8>(170 * a)});
        text.draw(paint, t, size, {255, 255, 255, static_cast<Uint8>(235 * a)}, x, y,
                  text_align::centre, true);
    };
    // The stick's label over its resting ring; the action half's over a ghost of a thumb.
    vec2 rest = joystick_rest_centre(out);
    if (left) rest.x = 2 * out.x + out.w - rest.x;
    label(say::ghost_move, rest.x + (left ? -40.0f : 40.0f), rest.y - k_joystick_rest_radius - 20,
          stick);
    const float ax = left ? out.x + out.w * 0.25f : out.x + out.w * 0.75f;
    if (action > 0) {
        shape_outline(sprite_shape::circle, {90, 90}, m_circle);
        shape_outline(sprite_shape::circle, {84, 84}, m_inner);
        const float ay = out.y + out.h * 0.55f;
        for (auto& p : m_circle) p = {ax + p.x, ay - p.y};
        for (auto& p : m_inner) p = {ax + p.x, ay - p.y};
        paint.ring(m_circle.data(), m_inner.data(), static_cast<int>(m_circle.size()),
                   {255, 255, 255, static_cast<Uint8>(110 * action)});
        label(say::ghost_action, ax, ay - 70, action);
    }
    if (input.layout().jump_button) {
        // The jump button is a real control: always drawn, lit while held.
        const vec2 c = from_engine(input.jump_centre());
        const float r = input_mapper::k_jump_radius;
        shape_outline(sprite_shape::circle, {2 * r, 2 * r}, m_circle);
        shape_outline(sprite_shape::circle, {2 * r - 8, 2 * r - 8}, m_inner);
        for (auto& p : m_circle) p = {c.x + p.x, c.y - p.y};
        for (auto& p : m_inner) p = {c.x + p.x, c.y - p.y};
        if (input.jump_held())
            paint.polygon(m_circle.data(), static_cast<int>(m_circle.size()), {140, 220, 255, 90});
        paint.ring(m_circle.data(), m_inner.data(), static_cast<int>(m_circle.size()),
                   {140, 220, 255, 200});
        text.draw(paint, "\u2191", 40, {255, 255, 255, 220}, c.x, c.y, text_align::centre, true);
        label(say::ghost_jump, c.x, c.y - r - 20, jump);
    }
}

void hud_view::draw_element(painter& paint, text_renderer& text, const world& in, const entity& e,
                            const input_mapper& input, float least) {
    const ui_desc& ui = *e.ui();
    const SDL_FRect real = logical_rect(ui);
    // A button is drawn as large as a finger needs (the window takes touches on all of it).
    const SDL_FRect box = ui.has_button ? at_least(real, least) : real;

    if (auto s = e.slider()) {
        paint.rect(box.x, box.y, box.w, box.h, k_track);
        if (!has_fill(e))
            paint.rect(box.x, box.y, box.w * std::clamp(s->normalised(), 0.0f, 1.0f), box.h,
                       k_default_fill);
    }
    if (auto img = e.image()) {
        if (const slider* s = filled_slider(e)) {
            const float w = box.w * std::clamp(s->normalised(), 0.0f, 1.0f);
            paint.rect(box.x, box.y, w, box.h,
                       m_look.high_contrast ? SDL_Color{255, 255, 255, 255} : to_sdl(img->tint()));
            // The fill's end, marked in white over black: the bar reads without its colour.
            if (w > 0 && w < box.w && box.h >= 8) {
                paint.rect(box.x + w - 1.5f, box.y - 2, 3, box.h + 4, {255, 255, 255, 255});
                paint.rect(box.x + w + 1.5f, box.y, 1.5f, box.h, {0, 0, 0, 255});
            }
        } else {
            paint.rect(box.x, box.y, box.w, box.h, to_sdl(img->tint()));
        }
    }
    if (e.slider()) {
        paint.rect_outline(box.x, box.y, box.w, box.h, 2,
                           m_look.high_contrast ? SDL_Color{255, 220, 0, 255} : k_track_edge);
    }
    if (ui.has_button) {
        if (!e.image()) paint.rect(box.x, box.y, box.w, box.h, k_button);
        paint.rect_outline(box.x, box.y, box.w, box.h, 2, k_button_edge);
        if (held_on(input, real)) paint.rect(box.x, box.y, box.w, box.h, k_pressed);
    }
    if (ui.has_joystick) draw_joystick(paint, e, input);
    if (ui.has_text && !e.ui_text().empty()) {
        const std::string& shown = shown_text(in, e);
        const std::string& label = ui.has_button && m_touch_first ? without_key_hint(shown) : shown;
        // A bar's own label moves to its left end when its number takes the right end.
        const entity* bar = e.image() ? filled_bar(e) : nullptr;
        const bool beside_number = m_look.health_number && bar && numbered(*bar);
        const float size = std::max(ui.text_size, m_look.least_text);
        const float x = beside_number ? box.x + size * 0.5f : box.x + box.w / 2;
        const float y = box.y + box.h / 2;
        // A label straight over the world (a bar's name, a count, "Cleared") reads over the
        // brightest backdrop: a small one on a dark translucent band, a large one with a dark
        // edge to its letters; on its own panel it needs neither.
        if (!e.image() && !ui.has_button) {
            const float alpha = ui.text_colour.a;
            if (ui.text_size < 40) {
                // A name or a count sits on its own solid band: it reads the same over the
                // sky, the moon or a bright wall.
                const float tw = text.width(paint, label, size);
                const float pad = size * 0.35f, th = size * 1.2f;
                paint.rect(
                    x - tw / 2 - pad, y - th / 2, tw + 2 * pad, th,
                    {8, 10, 20, static_cast<Uint8>(alpha * (m_look.high_contrast ? 255 : 200))});
            } else {
                draw_flourish(paint, text, in, e, label, {x, y});
                const float o = ui.text_size / 18;
                const SDL_Color edge{8, 10, 20, static_cast<Uint8>(alpha * 200)};
                for (const vec2 d : {vec2{-o, 0}, vec2{o, 0}, vec2{0, -o}, vec2{0, o}})
                    text.draw(paint, label, size, edge, x + d.x, y + d.y, text_align::centre);
            }
        }
        const SDL_Color ink =
            m_look.high_contrast && !ui.has_button
                ? SDL_Color{255, 230, 0, static_cast<Uint8>(255 * ui.text_colour.a)}
                : to_sdl(ui.text_colour);
        text.draw(paint, label, size, ink, x, y,
                  beside_number ? text_align::left : text_align::centre);
    }
}

void hud_view::draw_flourish(painter& paint, text_renderer& text, const world& in, const entity& e,
                             const std::string& label, vec2 at) {
    // A large word that comes up over the world ("Cleared", "Defeated", a title) bursts in:
    // rays fly out from round it and fade.
    if (m_labels.size() > 64) m_labels.clear();
    seen_label& seen = m_labels[&e];
    const double now = in.time();
    if (seen.text != label) {
        seen.text = label;
        seen.since = now;
    }
    const double age = now - seen.since;
    if (age < 0 || age >= k_flourish_seconds) return;
    const ui_desc& ui = *e.ui();
    const auto k = static_cast<float>(age / k_flourish_seconds);
    const float size = ui.text_size;
    const float rx = text.width(paint, label, size) / 2 + size * 0.3f, ry = size * 0.6f;
    SDL_Color c = to_sdl(ui.text_colour);
    c.a = static_cast<Uint8>(std::lround(220 * (1 - k) * (1 - k)));
    const float from = 1 + 0.35f * k, to = 1.25f + 0.9f * k;
    for (int i = 0; i < k_flourish_rays; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / k_flourish_rays;
        const float cx = std::cos(a), cy = std::sin(a);
        const vec2 ray[2] = {{at.x + cx * rx * from, at.y + cy * ry * from},
                             {at.x + cx * rx * to, at.y + cy * ry * to}};
        paint.lines(ray, 2, false, c, std::max(2.0f, size / 16));
    }
}

SDL_FRect output_in_design(float output_w, float output_h) {
    const letterbox b = letterbox::fit(output_w, output_h);
    const float scale = b.w / k_logical_width;
    if (!(scale > 0)) return {0, 0, k_logical_width, k_logical_height};
    return {-b.x / scale, -b.y / scale, output_w / scale, output_h / scale};
}

SDL_FRect output_in_design(const painter& paint) {
    return output_in_design(static_cast<float>(paint.width()), static_cast<float>(paint.height()));
}

vec2 window_to_design(float window_w, float window_h, float x, float y) {
    const letterbox b = letterbox::fit(window_w, window_h);
    const float scale = b.w / k_logical_width;
    if (!(scale > 0)) return {x, y};
    return {(x - b.x) / scale, (y - b.y) / scale};
}

SDL_FRect pause_button_rect(const SDL_FRect& output, float least) {
    const float size = std::max(k_pause_button_size, least), margin = 12;
    const float spare = output.x + output.w - k_logical_width;  // beside the grid, on the right
    if (spare >= size + 2 * margin)
        return {output.x + output.w - margin - size, output.y + margin, size, size};
    return {k_logical_width - margin - size, k_banner_height + margin, size, size};
}

void hud_view::draw_pause_button(painter& paint, const SDL_FRect& b, bool held) {
    paint.rect(b.x, b.y, b.w, b.h, held ? SDL_Color{70, 90, 150, 220} : SDL_Color{10, 14, 28, 180});
    paint.rect_outline(b.x, b.y, b.w, b.h, 2, {224, 230, 255, 190});
    // Two bars, the sign every player reads as pause.
    const float bw = b.w * 0.14f, bh = b.h * 0.44f, gap = b.w * 0.12f;
    const float top = b.y + (b.h - bh) / 2, mid = b.x + b.w / 2;
    paint.rect(mid - gap / 2 - bw, top, bw, bh, {255, 255, 255, 255});
    paint.rect(mid + gap / 2, top, bw, bh, {255, 255, 255, 255});
}

vec2 joystick_rest_centre(const SDL_FRect& output) {
    return {output.x + k_joystick_rest_margin + k_joystick_rest_radius,
            output.y + output.h - k_joystick_rest_margin - k_joystick_rest_radius};
}

void hud_view::draw_joystick(painter& paint, const entity& e, const input_mapper& input) {
    const SDL_FRect box = logical_rect(*e.ui());
    const floating_joystick& j = input.joystick();
    const bool held = j.held() && input.joystick_enabled();
    auto circle = [&](vec2 at, float rad, float width, SDL_Color c, bool filled) {
        shape_outline(sprite_shape::circle, {2 * rad, 2 * rad}, m_circle);
        shape_outline(sprite_shape::circle, {2 * (rad - width), 2 * (rad - width)}, m_inner);
        for (auto& p : m_circle) p = {at.x + p.x, at.y - p.y};
        for (auto& p : m_inner) p = {at.x + p.x, at.y - p.y};
        if (filled)
            paint.polygon(m_circle.data(), static_cast<int>(m_circle.size()), c);
        else
            paint.ring(m_circle.data(), m_inner.data(), static_cast<int>(m_circle.size()), c);
    };
    if (!held) {
        // At rest it only says there is a stick: small and faint in the lower-left corner of
        // the whole picture, below where the fighter stands, never over it.
        const SDL_FRect out = output_in_design(paint);
        vec2 at = joystick_rest_centre(out);
        // A left-handed player's stick rests in the lower-right corner.
        if (input.layout().left_handed) at.x = 2 * out.x + out.w - at.x;
        circle(at, k_joystick_rest_radius, 3, SDL_Color{255, 255, 255, 120}, false);
        circle(at, k_joystick_rest_radius * 0.42f, 0, SDL_Color{255, 255, 255, 90}, true);
        return;
    }
    const float radius = std::min(box.w, box.h) / 2;
    const vec2 centre = from_engine(j.centre());
    const vec2 knob = from_engine(j.knob());
    circle(centre, radius, radius, SDL_Color{255, 255, 255, 38}, true);
    circle(centre, radius, 3, SDL_Color{255, 255, 255, 150}, false);
    circle(knob, radius * 0.42f, 0, SDL_Color{255, 255, 255, 190}, true);
}

void hud_view::draw_banner(painter& paint, text_renderer& text, const desktop_ads& ads,
                           float least) {
    const desktop_ads::banner* b = ads.showing();
    if (!b) return;
    const SDL_FRect box = banner_rect(least);
    const float u = box.h / k_banner_height_dp;  // grid pixels a dp
    const house_banner_words words = house_banner_for(b->unit);
    const bool art = m_house.draw(paint, words.art, box);
    if (!art) {
        paint.rect(box.x, box.y, box.w, box.h, to_sdl(k_banner_background));
        paint.rect_outline(box.x, box.y, box.w, box.h, 2 * u, k_banner_edge);
    }
    const SDL_Color ink = art ? SDL_Color{255, 240, 214, 255} : k_banner_text;
    // No word under the least text size (12 sp).
    const auto sized = [&](float dp) { return std::max(dp * u, m_look.least_text); };
    // The marker every ad carries, in the top-left corner.
    paint.rect(box.x + 3 * u, box.y + 3 * u, 20 * u, 14 * u, k_banner_badge);
    text.draw(paint, "Ad", sized(11), k_banner_text, box.x + 13 * u, box.y + 10 * u,
              text_align::centre, true);
    // The words in the calm middle of the art, between its figure at the left and the button
    // at the right in the game's own look; the small line is 14 dp (small letters 8 dp high),
    // to be read on a phone at arm's length. A line too long for the room is made smaller,
    // never under the least text size.
    const SDL_FRect go = banner_button(box);
    const float left = box.x + k_banner_words_left_dp * u, right = go.x - 4 * u;
    const float mid = (left + right) / 2;
    const auto fitted = [&](const char* said, float dp, bool bold) {
        const float size = sized(dp), w = text.width(paint, said, size, bold);
        return w > right - left ? std::max(size * (right - left) / w, m_look.least_text) : size;
    };
    text.draw(paint, words.headline, fitted(words.headline, 16, true), ink, mid, box.y + 16 * u,
              text_align::centre, true);
    text.draw(paint, words.line, fitted(words.line, 14, false), ink, mid, box.y + 35 * u,
              text_align::centre);
    paint.rect(go.x, go.y, go.w, go.h, k_button);
    paint.rect_outline(go.x, go.y, go.w, go.h, std::max(1.0f, u), k_button_edge);
    text.draw(paint, "Play", sized(14), SDL_Color{255, 255, 255, 255}, go.x + go.w / 2,
              go.y + go.h / 2, text_align::centre, true);
}

}  // namespace kairon::frontend
