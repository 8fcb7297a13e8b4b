#include "frontend/ui/scene_controls.h"

#include <algorithm>

#include "engine/world.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

void fit_input_to_scene(input_mapper& input, const world& w, float least) {
    // The scene's own joystick decides whether a touch on the left half steers.
    if (const entity* j = scene_joystick(w)) {
        const SDL_FRect r = logical_rect(*j->ui());
        input.set_joystick(true, std::min(r.w, r.h) / 2);
    } else {
        input.set_joystick(false, 90);
    }
    // The scene's buttons take touches on all they are drawn over; one drawn at its own size
    // needs nothing more.
    auto grown = scene_buttons(w, least);
    std::erase_if(grown,
                  [](const auto& b) { return b.drawn.w <= b.real.w && b.drawn.h <= b.real.h; });
    input.set_grown_buttons(std::move(grown));
}

}  // namespace kairon::frontend
