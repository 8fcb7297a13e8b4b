// Key names as the game reads them: SDL's name of the key in lower case, with '_' for spaces
// ("a", "d", "left", "right", "up", "space", "return", "left_shift"). A name is always one
// word of 1 to 32 printable ASCII characters without '#', so it survives an input script.
#pragma once

#include <SDL.h>

#include <string>

namespace kairon::frontend {

// The name of the key at a physical position, under the current keyboard layout.
std::string key_name(SDL_Scancode scancode);

// The name of a key from its key code, falling back to its scancode's name when SDL's name
// would not be a valid word (non-ASCII layouts, '#').
std::string key_name(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace kairon::frontend
