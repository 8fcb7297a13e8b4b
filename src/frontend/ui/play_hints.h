// The first-play hints: at the start of a campaign's first scene, for a player who has not yet
// gone past it, the controls of the device in use, until the player has done each thing the
// campaign asks once (the story: run and fire; the super campaign: run, strike and fire the
// charged shot). They watch the input the window feeds the game, never the game itself.
// So as not to hide the play for long, they come in once the scene's title card has gone and
// fade out after a few seconds, done or not (the pause menu's Controls page keeps them).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input.h"
#include "frontend/input/input_mapper.h"
#include "frontend/ui/strings.h"

namespace kairon::frontend {

class play_hints {
public:
    static constexpr double k_charge_seconds =
        0.8;  // a right-half hold this long is a charged shot

    struct line {
        std::string text;
        bool done;  // the player has done it (shown ticked)
    };

    static constexpr double k_delay = 2.6;     // the title card's time on screen
    static constexpr double k_fade_in = 0.4;   // then in over this long,
    static constexpr double k_hold = 8;        // held this long,
    static constexpr double k_fade_out = 1.0;  // and out over this long

    // Starts showing the hints of a campaign ("story" or "super") at game time `now`; anything
    // else hides them.
    void start(const std::string& campaign, double now = 0);
    void stop() { m_campaign.clear(); }
    // One event as fed to the game.
    void observe(const input_event& e);
    // Showing: started and not everything asked done yet.
    bool showing() const;
    // How opaque the panel is at game time `now`: 0 (not drawn) to 1.
    float opacity(double now) const;
    // The lines for the device in use; `controls` are the key bindings (action → key name);
    // `jump_button`: the touch layout jumps by a button, not the stick; `left_handed`: its
    // halves are swapped.
    std::vector<line> lines(input_mapper::device d,
                            const std::map<std::string, std::string>& controls,
                            const phrasebook& words = phrasebook(), bool jump_button = false,
                            bool left_handed = false) const;

    bool moved() const { return m_moved; }
    bool struck() const { return m_struck; }
    bool fired() const { return m_fired; }

private:
    std::string m_campaign;
    double m_started = 0;
    bool m_moved = false, m_struck = false, m_fired = false;
    std::map<int, double> m_right_touches;  // id → when it began on the right half
};

}  // namespace kairon::frontend
