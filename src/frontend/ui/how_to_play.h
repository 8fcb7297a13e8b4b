// The "How to play" page's pictures: the keyboard's keys, a phone's touch zones and a
// controller's sticks and buttons, side by side in a box of the design grid, each part named
// with what it does, in the player's language. Drawing only: the page is the menu's.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "frontend/render/painter.h"
#include "frontend/ui/strings.h"

namespace kairon::frontend {

class text_renderer;

// `controls`: the key bindings (action → key name); `jump_button`: the touch layout has one.
void draw_how_to_play(painter& paint, text_renderer& text, const phrasebook& words,
                      const std::map<std::string, std::string>& controls, bool jump_button,
                      const SDL_FRect& box);

}  // namespace kairon::frontend
