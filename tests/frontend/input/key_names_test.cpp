#include "frontend/input/key_names.h"

#include <gtest/gtest.h>

#include "engine/input_script.h"

namespace kairon::frontend {
namespace {

struct key_case {
    SDL_Keycode key;
    SDL_Scancode scancode;
    const char* name;
};

// The names the game reads, the rest of the keyboard by SDL's name, and layouts whose names
// would not survive an input script.
const key_case k_cases[] = {
    {SDLK_a, SDL_SCANCODE_A, "a"},
    {SDLK_d, SDL_SCANCODE_D, "d"},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, "left"},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, "right"},
    {SDLK_UP, SDL_SCANCODE_UP, "up"},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, "space"},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, "return"},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "left_shift"},
    {SDLK_KP_1, SDL_SCANCODE_KP_1, "keypad_1"},
    {SDLK_HASH, SDL_SCANCODE_BACKSLASH, "\\"},  // '#' would start a comment
    {0xE9, SDL_SCANCODE_2, "2"},                // 'é' on a French layout
    {SDLK_UNKNOWN, static_cast<SDL_Scancode>(500), "scancode_500"},
};

TEST(key_names, are_the_game_names_and_replay_in_a_script) {
    for (const auto& c : k_cases) {
        const std::string name = key_name(c.key, c.scancode);
        EXPECT_EQ(name, c.name) << "key " << c.key;
        const auto events = parse_input_script("0.5 key down " + name + "\n", "t");
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(events[0].key, name);
    }
}

}  // namespace
}  // namespace kairon::frontend
