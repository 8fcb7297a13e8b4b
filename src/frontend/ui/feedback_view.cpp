#include "frontend/ui/feedback_view.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

void feedback_view::on_scene(const world& w, std::string_view name, const progress& p) {
    auto it = w.assets().scenes.find(name);
    m_card = it != w.assets().scenes.end() ? it->second->display_name : std::string();
    m_card_time = w.time();
    m_card_yield = -1;
    if (it == w.assets().scenes.end() || it->second->campaign.empty()) {
        m_hints.stop();
        m_prompts.start(nullptr);
        m_hints_scene.clear();
        return;
    }
    if (m_hints_scene == name) {
        m_prompts.again();  // the scene restarted: what is not done yet shows again in view
        return;
    }
    const std::string& campaign = it->second->campaign;
    // A campaign's first scene, for a player who has never gone past it: the hints.
    std::string first;
    for (const auto& [scene, desc] : w.assets().scenes)
        if (desc->campaign == campaign &&
            (first.empty() || w.project().build_index(scene) < w.project().build_index(first)))
            first = scene;
    auto seen = p.reached.find(campaign);
    const bool beyond =
        seen != p.reached.end() && std::any_of(seen->second.begin(), seen->second.end(),
                                               [&](const std::string& s) { return s != first; });
    if (name == first && !beyond) {
        m_hints.start(campaign, w.time());
        m_prompts.start(it->second.get());
    } else {
        m_hints.stop();
        m_prompts.start(nullptr);
    }
    m_hints_scene = std::string(name);
}

bool feedback_view::game_label_across(const world& w, float top, float bottom) {
    for (const entity* e : w.entities()) {
        const ui_desc* ui = e->ui();
        if (!ui || !ui->has_text || ui->has_button || ui->text_size < 40 || e->ui_text().empty() ||
            !e->active())
            continue;
        const SDL_FRect r = logical_rect(*ui);
        if (r.y < bottom && r.y + r.h > top) return true;
    }
    return false;
}

void feedback_view::draw(painter& paint, text_renderer& text, const world& w, const state& s) {
    const hud_layout fallback = layout_hud(output_in_design(paint), 1, {banner_rect()}, 2);
    const hud_layout& l = s.layout ? *s.layout : fallback;
    // The title card: in over 0.3 s, held, out over the last 0.6 s of its 2.6 s.
    const double age = w.time() - m_card_time;
    if (!m_card.empty() && m_card_time >= 0 && age < 2.6) {
        const float y = l.card.y + l.card.h / 2;
        // The card is dressing: when a large label of the game's own comes onto its band (a
        // scene that ends at once), the card goes within 0.2 s rather than cover it.
        if (m_card_yield < 0 && game_label_across(w, l.card.y, l.card.y + l.card.h))
            m_card_yield = w.time();
        const double going = m_card_yield < 0 ? 1.0 : 1.0 - (w.time() - m_card_yield) / 0.2;
        const float a =
            static_cast<float>(std::max(0.0, std::min({1.0, age / 0.3, (2.6 - age) / 0.6, going})));
        // The band runs across a phone's whole output too. Dark enough, ruled and with a dark
        // edge to its letters, it reads the same over a pale sky, snow or a bright dusk.
        const auto faded = [](SDL_Color c, float by) {
            c.a = static_cast<Uint8>(std::lround(c.a * by));
            return c;
        };
        paint.rect(l.card.x, l.card.y, l.card.w, l.card.h, faded({6, 8, 16, 200}, a));
        const float rule = std::max(2.0f, l.card_text / 24);
        paint.rect(l.card.x, l.card.y, l.card.w, rule, faded({232, 190, 96, 220}, a));
        paint.rect(l.card.x, l.card.y + l.card.h - rule, l.card.w, rule,
                   faded({232, 190, 96, 220}, a));
        const float o = l.card_text / 20, mid = k_logical_width / 2.0f;
        // The letters' edge goes faster than they do, so a card on its way reads light, not
        // muddy.
        for (const vec2 d : {vec2{-o, 0}, vec2{o, 0}, vec2{0, -o}, vec2{0, o}})
            text.draw(paint, m_card, l.card_text, faded({6, 8, 16, 230}, a * a * a), mid + d.x,
                      y + d.y, text_align::centre, true);
        text.draw(paint, m_card, l.card_text, faded({255, 233, 168, 255}, a), mid, y,
                  text_align::centre, true);
    }
    if (const float a = m_hints.opacity(w.time()); a > 0 && !s.menu_open) {
        // Top centre under the banner, two to a row, small: the ground and the fighters stay
        // in sight.
        const auto lines =
            m_hints.lines(s.device, *s.controls, words(), s.jump_button, s.left_handed);
        const float column = l.hints.w / 2, row = l.hint_row;
        const float width = l.hints.w, h = l.hints.h;
        const float x = l.hints.x, y = l.hints.y;
        auto fade = [&](SDL_Color c) {
            return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * a))};
        };
        paint.rect(x, y, width, h, fade({10, 14, 28, 170}));
        paint.rect_outline(x, y, width, h, 2, fade({150, 160, 200, 140}));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float lx = x + l.dp(10) + column * static_cast<float>(i % 2);
            // NOLINTNEXTLINE(bugprone-integer-division): the hint's row
            const float ly = y + l.dp(6) + row * (static_cast<float>(i / 2) + 0.5f);
            const SDL_Color c =
                lines[i].done ? SDL_Color{140, 220, 140, 255} : SDL_Color{240, 240, 250, 255};
            // A long hint in a narrow column is made smaller, never below the readable least.
            const std::string t = (lines[i].done ? "\u2713 " : "\u2022 ") + lines[i].text;
            const float wide = text.width(paint, t, l.hint_text), room = column - l.dp(12);
            const float size =
                wide > room ? std::max(l.least_text, l.hint_text * room / wide) : l.hint_text;
            text.draw(paint, t, size, fade(c), lx, ly, text_align::left);
        }
    }
    if (s.muted) {
        const float width = 150, h = 40;
        float x = k_logical_width - width - 16, y = 112;
        if (const SDL_FRect* p = s.pause_button; p && p->x < k_logical_width) {
            x = p->x - 12 - width;  // left of the pause button, which has the corner
            y = p->y + (p->h - h) / 2;
        }
        paint.rect(x, y, width, h, {10, 14, 28, 200});
        paint.rect_outline(x, y, width, h, 2, {255, 196, 60, 220});
        text.draw(paint,
                  s.touch_first ? words()(say::muted) : words()(say::muted) + std::string("  [M]"),
                  20, {255, 220, 140, 255}, x + width / 2, y + h / 2, text_align::centre);
    }
    if (!s.menu_open) draw_prompt(paint, text, s, l);
}

const phrasebook& feedback_view::words() const {
    static const phrasebook english;
    return m_words ? *m_words : english;
}

void feedback_view::draw_prompt(painter& paint, text_renderer& text, const state& s,
                                const hud_layout& l) {
    const scene_prompt* p = m_prompts.current();
    if (!p) return;
    const bool jump = p->action == "jump";
    auto key = [&](const char* action) {
        auto it = s.controls->find(action);
        return it != s.controls->end() ? it->second : std::string("?");
    };
    std::string line;
    switch (s.device) {
        case input_mapper::device::keyboard:
            line = words().with(jump ? say::prompt_jump : say::prompt_fire,
                                jump ? key("jump") + " / \u2191" : key("strike"));
            break;
        case input_mapper::device::touch:
            line = words()(jump ? (s.jump_button ? say::touch_jump_button : say::touch_jump_stick)
                           : s.left_handed ? say::touch_fire_left_handed
                                           : say::touch_fire);
            break;
        case input_mapper::device::controller:
            line = words().with(jump ? say::prompt_jump : say::prompt_fire, jump ? "A" : "B / X");
            break;
    }
    // Its own slot under the hints, clear of the bars at the top and of the fighters below.
    const float size = l.prompt_text;
    const float tw = std::min(text.width(paint, line, size, true), l.prompt.w - l.dp(16));
    const float w = tw + l.dp(16), h = l.prompt.h, x = l.prompt.x + (l.prompt.w - w) / 2,
                y = l.prompt.y;
    paint.rect(x, y, w, h, {10, 14, 28, 210});
    paint.rect_outline(x, y, w, h, 3, {255, 220, 120, 255});
    text.draw(paint, line, size, {255, 236, 170, 255}, k_logical_width / 2.0f, y + h / 2,
              text_align::centre, true);
}

}  // namespace kairon::frontend
