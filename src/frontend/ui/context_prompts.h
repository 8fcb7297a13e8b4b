// The prompts a scene names for a first-time player (scene "prompts": "jump" at the first pit,
// "fire" at the first enemy): each is shown once its place comes into view, with the key or
// touch to use, and goes for good once the player has done that while it was shown. They
// watch the input the window feeds the game and the camera's view, never the game itself.
#pragma once

#include <functional>
#include <vector>

#include "engine/input.h"
#include "engine/scene_desc.h"

namespace kairon::frontend {

class context_prompts {
public:
    // A scene has started: its prompts, none yet shown (none: a scene without prompts).
    void start(const scene_desc* scene);
    // The same scene again (a restart): the prompts not yet done wait to come into view.
    void again() {
        for (state& s : m_prompts) s.seen = false;
    }
    // One event as fed to the game (engine pixels: a touch right of the middle fires).
    void observe(const input_event& e);
    // The camera's view this frame: `sees` says whether a world place is in it.
    void look(const std::function<bool(vec2)>& sees);

    // The prompt to show now: the first that came into view and is not done; null when none.
    const scene_prompt* current() const;

private:
    struct state {
        scene_prompt prompt;
        bool seen = false, done = false;
    };
    std::vector<state> m_prompts;
};

}  // namespace kairon::frontend
