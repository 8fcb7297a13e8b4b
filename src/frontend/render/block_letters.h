// The letters text falls back to when no font face opens: a 5x7 block design of printable
// ASCII drawn into a surface, white on clear like SDL_ttf's output, so whatever the font files
// hold, labels and menus still read. Accented Latin letters are drawn as their base letter and
// any other character as '?'.
#pragma once

#include <SDL.h>

#include <string_view>

namespace kairon::frontend {

// The line `utf8` in block letters about `px` pixels tall; null for an empty line or when SDL
// cannot make the surface. The caller frees it.
SDL_Surface* render_block_letters(std::string_view utf8, int px);

}  // namespace kairon::frontend
