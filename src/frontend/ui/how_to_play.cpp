/*
 * Splits a box into three equal columns, paints a panel and a title in each, then hands that
 * column to one of three painters that place everything relative to its top-left corner. Each
 * painter draws its picture first and its captions below it. No state is kept between calls, so a
 * changed binding or jump-button setting shows on the next draw. Widths follow the column, but the
 * box's height sizes only the panels: pictures and captions neither shrink nor clip to it.
 */
#include "frontend/ui/how_to_play.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/render/text.h"

namespace kairon::frontend {
namespace {

constexpr SDL_Color k_panel{20, 26, 44, 230}, k_edge{150, 160, 200, 220};
constexpr SDL_Color k_cap{60, 70, 104, 255}, k_cap_edge{224, 230, 255, 230};
constexpr SDL_Color k_ink{240, 240, 250, 255}, k_note{255, 220, 120, 255};

// Approximates the circle with 28 points. Both outlines use the same angles, so outer and inner
// points pair up by index for the ring. The width is taken inward, which keeps `r` the outer edge;
// it has no effect when filled.
void circle(painter& paint, vec2 at, float r, SDL_Color c, bool filled, float width = 3) {
    std::vector<vec2> outer, inner;
    const int n = 28;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n;
        outer.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
        inner.push_back({at.x + (r - width) * std::cos(a), at.y + (r - width) * std::sin(a)});
    }
    if (filled)
        paint.polygon(outer.data(), n, c);
    else
        paint.ring(outer.data(), inner.data(), n, c);
}

// A key cap with its name on it, `w` wide; returns its right edge.
float cap(painter& paint, text_renderer& text, const std::string& name, float x, float y,
          float w = 48) {
    paint.rect(x, y, w, 44, k_cap);
    paint.rect_outline(x, y, w, 44, 2, k_cap_edge);
    // size() counts bytes, not letters: "A" is drawn at 20 and "Space" at 16, and so is an arrow,
    // which takes three bytes in UTF-8.
    text.draw(paint, name, name.size() > 2 ? 16 : 20, k_ink, x + w / 2, y + 22, text_align::centre,
              true);
    return x + w;
}

// An action with no binding gives "?", so its cap is still drawn and the row keeps its shape.
std::string key_of(const std::map<std::string, std::string>& controls, const char* action) {
    auto it = controls.find(action);
    return it != controls.end() ? it->second : "?";
}

// What a picture's part does, under it.
void caption(text_renderer& text, painter& paint, const std::string& what, float x, float y) {
    text.draw(paint, what, 16, k_note, x, y, text_align::left);
}

void keyboard(painter& paint, text_renderer& text, const phrasebook& words,
              const std::map<std::string, std::string>& controls, const SDL_FRect& b) {
    // Rows start 64 down, clear of the title centred at 30, and step by 90: a 44 high cap, then
    // its caption at 60. The fourth caption therefore lands 394 below the panel's top.
    float y = b.y + 64;
    const float x = b.x + 20;
    float r = cap(paint, text, key_of(controls, "left"), x, y);
    r = cap(paint, text, key_of(controls, "right"), r + 6, y);
    // The arrows are fixed keys, not looked up in `controls`; the wider gap of 18 sets them apart
    // from the bound pair.
    r = cap(paint, text, "\u2190", r + 18, y);
    cap(paint, text, "\u2192", r + 6, y);
    caption(text, paint, words(say::run_left) + std::string(" / ") + words(say::run_right), x,
            y + 60);
    y += 90;
    r = cap(paint, text, key_of(controls, "jump"), x, y);
    cap(paint, text, "\u2191", r + 6, y);
    caption(text, paint, words(say::jump), x, y + 60);
    y += 90;
    cap(paint, text, key_of(controls, "strike"), x, y, 130);
    caption(text, paint, words(say::strike_fire), x, y + 60);
    y += 90;
    cap(paint, text, key_of(controls, "charge"), x, y);
    caption(text, paint, words(say::charged_shot_hold), x, y + 60);
}

void touch(painter& paint, text_renderer& text, const phrasebook& words, bool jump_button,
           const SDL_FRect& b) {
    // A phone on its side: the stick's half and the action half.
    const float pw = b.w - 40, ph = pw * 9 / 19.5f, px = b.x + 20, py = b.y + 70;
    paint.rect(px, py, pw, ph, {8, 10, 20, 255});
    paint.rect_outline(px, py, pw, ph, 4, k_cap_edge);
    paint.rect(px + pw / 2 - 1, py + 8, 2, ph - 16, {150, 160, 200, 120});
    const vec2 stick{px + pw * 0.22f, py + ph * 0.62f};
    circle(paint, stick, ph * 0.26f, {255, 255, 255, 150}, false);
    // The knob sits off centre to show a push to the right. It reaches 0.1 + 0.11 = 0.21 of the
    // height, inside the ring's 0.26.
    circle(paint, {stick.x + ph * 0.1f, stick.y}, ph * 0.11f, {255, 255, 255, 200}, true);
    const vec2 tap{px + pw * 0.72f, py + ph * 0.5f};
    circle(paint, tap, ph * 0.14f, {255, 220, 120, 200}, true);
    circle(paint, tap, ph * 0.22f, {255, 220, 120, 160}, false);
    if (jump_button) {
        const vec2 jump{px + pw * 0.88f, py + ph * 0.72f};
        circle(paint, jump, ph * 0.12f, {140, 220, 255, 220}, false);
        text.draw(paint, words(say::ghost_jump), 14, k_ink, jump.x, jump.y, text_align::centre);
    }
    float y = py + ph + 24;
    caption(text, paint, words(say::touch_run), b.x + 20, y);
    // Chosen by the same flag as the drawn button, so picture and words agree.
    caption(text, paint, words(jump_button ? say::touch_jump_button : say::touch_jump_stick),
            b.x + 20, y += 28);
    caption(text, paint, words(say::touch_fire), b.x + 20, y += 28);
    caption(text, paint, words(say::touch_charge), b.x + 20, y += 28);
}

void controller(painter& paint, text_renderer& text, const phrasebook& words, const SDL_FRect& b) {
    const float cw = b.w - 40, ch = cw * 0.5f, cx = b.x + 20, cy = b.y + 70;
    // The body is a slab with a disc at each end reaching 0.3 of the height past it. All three
    // share one opaque colour, so their overlaps don't show.
    paint.rect(cx + ch * 0.3f, cy, cw - ch * 0.6f, ch, {44, 53, 84, 255});
    circle(paint, {cx + ch * 0.5f, cy + ch * 0.5f}, ch * 0.5f, {44, 53, 84, 255}, true);
    circle(paint, {cx + cw - ch * 0.5f, cy + ch * 0.5f}, ch * 0.5f, {44, 53, 84, 255}, true);
    circle(paint, {cx + ch * 0.45f, cy + ch * 0.4f}, ch * 0.18f, k_cap_edge, false);
    const float dx = cx + ch * 0.85f, dy = cy + ch * 0.72f, d = ch * 0.07f;
    paint.rect(dx - 3 * d, dy - d, 6 * d, 2 * d, k_cap_edge);
    paint.rect(dx - d, dy - 3 * d, 2 * d, 6 * d, k_cap_edge);
    // Button offsets are in steps of `o` from the right disc's centre, with y growing downwards: A
    // at (0, 1) is the lowest.
    const float bx = cx + cw - ch * 0.5f, by = cy + ch * 0.5f, o = ch * 0.17f;
    const struct {
        const char* name;
        float x, y;
        SDL_Color c;
    } buttons[] = {{"A", 0, 1, {110, 200, 110, 255}},
                   {"B", 1, 0, {220, 90, 90, 255}},
                   {"X", -1, 0, {90, 140, 230, 255}},
                   {"Y", 0, -1, {230, 200, 80, 255}}};
    for (const auto& k : buttons) {
        circle(paint, {bx + k.x * o, by + k.y * o}, ch * 0.08f, k.c, true);
        text.draw(paint, k.name, 14, {10, 10, 20, 255}, bx + k.x * o, by + k.y * o,
                  text_align::centre, true);
    }
    float y = cy + ch + 24;
    caption(text, paint, words(say::pad_run), b.x + 20, y);
    caption(text, paint, words(say::pad_jump), b.x + 20, y += 28);
    caption(text, paint, words(say::pad_fire), b.x + 20, y += 28);
    caption(text, paint, words(say::pad_charge), b.x + 20, y += 28);
}

}  // namespace

void draw_how_to_play(painter& paint, text_renderer& text, const phrasebook& words,
                      const std::map<std::string, std::string>& controls, bool jump_button,
                      const SDL_FRect& box) {
    // Two gaps part three columns: a box 1240 wide gives columns of 400 at offsets 0, 420 and 840.
    const float gap = 20, w = (box.w - 2 * gap) / 3;
    // The order must match the tests on `i` below, or a title would head the wrong picture.
    const say names[] = {say::keyboard, say::touch, say::controller};
    for (int i = 0; i < 3; ++i) {
        const SDL_FRect b{box.x + static_cast<float>(i) * (w + gap), box.y, w, box.h};
        paint.rect(b.x, b.y, b.w, b.h, k_panel);
        paint.rect_outline(b.x, b.y, b.w, b.h, 2, k_edge);
        text.draw(paint, words(names[i]), 26, k_ink, b.x + b.w / 2, b.y + 30, text_align::centre,
                  true);
        if (i == 0) keyboard(paint, text, words, controls, b);
        if (i == 1) touch(paint, text, words, jump_button, b);
        if (i == 2) controller(paint, text, words, b);
    }
}

}  // namespace kairon::frontend
