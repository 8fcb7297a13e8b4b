// What the window adds over the game's own HUD: the scene's title card (its display name, in
// over 0.3 s, held, out over the last 0.6 s of its 2.6 s, and gone within 0.2 s when a large
// label of the game's own comes onto its band), the first-play hints panel (a campaign's first
// scene for a player who has never gone past it; play_hints.h decides its lines) and the
// Muted mark, and the scene's prompts in context (context_prompts.h) for that same first-time
// player. It reads the world and the player's progress, never changes them.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "frontend/input/input_mapper.h"
#include "frontend/platform/settings.h"
#include "frontend/render/painter.h"
#include "frontend/ui/context_prompts.h"
#include "frontend/ui/hud_layout.h"
#include "frontend/ui/play_hints.h"
#include "frontend/ui/strings.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class text_renderer;

class feedback_view {
public:
    // A scene has started: its card, and the hints where the player has not gone past it.
    // Called before the scene is counted as reached in `p`.
    void on_scene(const world& w, std::string_view name, const progress& p);
    play_hints& hints() { return m_hints; }
    const play_hints& hints() const { return m_hints; }
    const context_prompts& prompts() const { return m_prompts; }
    // One event as fed to the game: the hints and prompts see what the player has done.
    void observe(const input_event& e) {
        m_hints.observe(e);
        m_prompts.observe(e);
    }
    // The camera's view this frame, for the prompts.
    void look(const std::function<bool(vec2)>& sees) { m_prompts.look(sees); }
    // The words it speaks; they outlive its use (English until given).
    void set_words(const phrasebook* words) { m_words = words; }

    struct state {
        input_mapper::device device;                         // the hints name its controls
        const std::map<std::string, std::string>* controls;  // the key bindings
        bool menu_open;                                      // the hints make way for it
        bool muted;
        bool touch_first;               // no key is named
        const SDL_FRect* pause_button;  // the Muted mark stands left of it; null: none shown
        bool jump_button = false;       // touch jumps by a button, not the stick
        const hud_layout* layout = nullptr;
        bool left_handed = false;  // touch: the halves swapped  // where the card, hints and prompt
                                   // go; null: 1280x720
    };
    void draw(painter& paint, text_renderer& text, const world& w, const state& s);

private:
    // An active large label of the game's (not a button's) with text, across these rows.
    static bool game_label_across(const world& w, float top, float bottom);

    const phrasebook& words() const;
    void draw_prompt(painter& paint, text_renderer& text, const state& s, const hud_layout& l);

    play_hints m_hints;
    context_prompts m_prompts;
    const phrasebook* m_words = nullptr;
    std::string m_hints_scene;  // the scene the hints were started in
    std::string m_card;         // the title card's text
    double m_card_time = -1;    // game time it appeared
    double m_card_yield = -1;   // game time it began to give way to the game's own label
};

}  // namespace kairon::frontend
