// What the window shows in one update, back to front: the world under the follow camera
// (shaken, though the camera that follows the game never moves for it), the best run's ghost,
// the effects, the edge markers and the flash; then, on the design grid, the HUD and the pause
// button, the hints, the line under "Cleared", the title's buttons, the fade into a new scene
// and the last one's picture going dark (scene_fade.h), the menu, the card asking for the
// phone to be turned and the debug overlay. A replay being
// watched is drawn in the world's place, with a HUD of its own. It draws the parts it is given
// and changes nothing of the game; the session says what the moment is (`moment`).
#pragma once

#include <SDL.h>

#include <vector>

#include "frontend/input/input_mapper.h"
#include "frontend/platform/desktop_ads.h"
#include "frontend/platform/player_records.h"
#include "frontend/platform/update_timer.h"
#include "frontend/render/camera.h"
#include "frontend/render/effects_view.h"
#include "frontend/render/painter.h"
#include "frontend/render/scene_fade.h"
#include "frontend/render/scene_view.h"
#include "frontend/render/text.h"
#include "frontend/replay/best_runs.h"
#include "frontend/replay/replay_stage.h"
#include "frontend/ui/debug_overlay.h"
#include "frontend/ui/edge_markers.h"
#include "frontend/ui/feedback_view.h"
#include "frontend/ui/hud_view.h"
#include "frontend/ui/pause_button.h"
#include "frontend/ui/pause_menu.h"
#include "frontend/ui/strings.h"
#include "frontend/ui/title_buttons.h"

namespace kairon::frontend {

class window_picture {
public:
    // The parts drawn; each outlives the picture.
    struct parts {
        const world& game;
        follow_camera& camera;
        scene_view& scene;
        const effects_view& effects;
        edge_markers& markers;
        hud_view& hud;
        feedback_view& feedback;
        const title_buttons& title;
        pause_menu& menu;
        const pause_button& pause;
        debug_overlay& overlay;
        const best_runs& best;
        replay_stage& replay;
        const input_mapper& input;
        const desktop_ads& ads;
        const player_records& records;
        const phrasebook& words;
        const update_timer& timer;
        const scene_fade& fade_out;
    };
    // What the session knows of this update.
    struct moment {
        bool on_title;
        bool pause_shown;        // in a scene, the menu closed
        SDL_FRect pause_button;  // where it stands
        float least_button;      // design-grid pixels (touch_size.h)
        bool muted;
        bool touch_first;
        bool portrait;
    };

    explicit window_picture(const parts& p) : m(p) {}

    void draw(painter& paint, text_renderer& text, const moment& now);
    // Every button drawn at `now`, as drawn (design-grid pixels): the menu's items while it is
    // open, else the scene's, the title's and the pause button.
    std::vector<SDL_FRect> buttons(const moment& now) const;

private:
    // The world at the output's own pixel size; the view it was seen through (shaken).
    follow_camera draw_world(painter& paint);
    parts m;
};

}  // namespace kairon::frontend
