// The card a screen held upright shows instead of the game: a phone on its side and one line
// asking for it to be turned, over everything. Drawing only; the session pauses the game.
#pragma once

#include "frontend/render/painter.h"
#include "frontend/ui/strings.h"

namespace kairon::frontend {

class text_renderer;

// `grid_per_dp`: the density (hud_layout.h), for the readable least of its text.
void draw_turn_card(painter& paint, text_renderer& text, const phrasebook& words,
                    float grid_per_dp);

}  // namespace kairon::frontend
