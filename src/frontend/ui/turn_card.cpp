/*
 * Paints an opaque backdrop over the whole output, then a phone's outline above the middle of the
 * design space and one line of text below it.
 */
#include "frontend/ui/turn_card.h"

#include <algorithm>

#include "frontend/render/letterbox.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_layout.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

void draw_turn_card(painter& paint, text_renderer& text, const phrasebook& words,
                    float grid_per_dp) {
    // The backdrop is measured in output pixels so that it also covers any bars around the design
    // space; use_design() must follow before the grid coordinates below.
    paint.use_pixels();
    paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
               {11, 21, 48, 255});
    paint.use_design();
    const float cx = k_logical_width / 2.0f, cy = k_logical_height / 2.0f;
    // A phone lying on its side, the way to hold it.
    const float pw = 300, ph = 150;
    paint.rect(cx - pw / 2, cy - ph - 40, pw, ph, {20, 30, 60, 255});
    paint.rect_outline(cx - pw / 2, cy - ph - 40, pw, ph, 6, {232, 240, 255, 255});
    paint.rect(cx + pw / 2 - 26, cy - ph / 2 - 40 - 20, 8, 40, {232, 240, 255, 255});
    const float size = std::max(44.0f, 2 * k_least_text_sp * grid_per_dp);
    text.draw(paint, words(say::turn_your_phone), size, {232, 240, 255, 255}, cx, cy + 40,
              text_align::centre, true);
}

}  // namespace kairon::frontend
