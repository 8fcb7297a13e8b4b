#include "frontend/ui/hud_layout.h"

#include <algorithm>

#include "frontend/render/letterbox.h"

namespace kairon::frontend {

bool overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

hud_layout layout_hud(const SDL_FRect& output, float grid_per_dp,
                      const std::vector<SDL_FRect>& top_band, int hint_rows) {
    hud_layout l;
    l.grid_per_dp = grid_per_dp > 0 ? grid_per_dp : 1;
    l.least_text = l.dp(k_least_text_sp);
    const float margin = l.dp(8);
    const float centre = k_logical_width / 2.0f;

    // The hints: under everything of the top band they would cross, as wide as two columns
    // of their text need and never wider than the output.
    l.hint_text = l.text(18);
    l.hint_row = l.hint_text * 1.55f;
    const float width = std::min(l.hint_text * 52, output.w - 2 * margin);
    const float h = l.dp(6) * 2 + l.hint_row * static_cast<float>(std::max(hint_rows, 1));
    // The lowest edge of the top band across the columns [x, x + w), from `top` down.
    auto below = [&](float x, float w, float top) {
        for (const SDL_FRect& r : top_band)
            if (r.x < x + w && x < r.x + r.w) top = std::max(top, r.y + r.h + margin);
        return top;
    };
    const float left = centre - width / 2;
    const float top = below(left, width, output.y + margin);
    l.hints = {left, top, width, h};

    // The prompt: its own row under the hints, so both can show at once.
    l.prompt_text = l.text(26);
    const float pw = std::min(l.prompt_text * 26, output.w - 2 * margin);
    l.prompt = {centre - pw / 2, below(centre - pw / 2, pw, l.hints.y + l.hints.h + margin), pw,
                l.prompt_text * 2};

    // The title card shows before the hints come: on the band the hints will take, with room
    // for its larger letters.
    // It runs across the whole output, so it goes under the whole top band.
    l.card_text = l.text(48);
    // Its band stays where players know it (rows 146 to 234 of the grid) unless the top band
    // reaches lower.
    float card_top = 146;
    for (const SDL_FRect& r : top_band) card_top = std::max(card_top, r.y + r.h + margin);
    l.card = {output.x, card_top, output.w, l.card_text * 88 / 48};
    return l;
}

}  // namespace kairon::frontend
