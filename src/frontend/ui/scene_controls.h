// The scene's own controls as the input mapper needs them, made again each update (a scene
// may show or hide them at any time): whether a touch on the left half steers the scene's
// joystick, and how far each of its buttons takes touches.
#pragma once

#include "frontend/input/input_mapper.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

// `least`: the least button size, in design-grid pixels (touch_size.h).
void fit_input_to_scene(input_mapper& input, const world& w, float least);

}  // namespace kairon::frontend
