// The line under the game's "Cleared": the run's time, and "New best!" when it set one (the
// scene's best beside it when it did not). It reads the keeper's last clear and the world's
// labels, and changes nothing.
#pragma once

#include "frontend/platform/settings.h"
#include "frontend/render/painter.h"
#include "frontend/replay/best_runs.h"

namespace kairon::frontend {

class text_renderer;

// On the design grid, under the first active UI label that reads "Cleared"; nothing without one.
void draw_clear_line(painter& paint, text_renderer& text, const world& w, const best_runs& runs,
                     const progress& p);

}  // namespace kairon::frontend
