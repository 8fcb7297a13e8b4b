/*
 * Looks for the game's "Cleared" label in the world and hangs a panel with the run's time beneath
 * it, placed from the label's own box so it follows the label's height.
 */
#include "frontend/replay/clear_line.h"

#include "engine/world.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"

namespace kairon::frontend {

void draw_clear_line(painter& paint, text_renderer& text, const world& w, const best_runs& runs,
                     const progress& p) {
    const auto& c = runs.last_clear();
    if (!c) return;
    for (const entity* e : w.entities()) {
        if (!e->ui() || !e->active() || e->destroyed() || e->ui_text() != "Cleared") continue;
        const SDL_FRect r = logical_rect(*e->ui());
        const bool best = c->verdict != progress::offer::not_better;
        std::string line = "Time " + format_best(c->ms);
        // With no new best and no stored time for the scene, the line shows the run's time alone.
        if (best)
            line += "   New best!";
        else if (auto b = p.best.find(c->scene); b != p.best.end())
            line += "   Best " + format_best(b->second);
        // y is the text's middle, 34 below the label; the 44 tall panel starts 22 above it and
        // leaves 18 on each side of the text.
        const float y = r.y + r.h + 34, width = text.width(paint, line, 28) + 36;
        paint.rect((k_logical_width - width) / 2, y - 22, width, 44, {10, 14, 28, 190});
        text.draw(paint, line, 28,
                  best ? SDL_Color{255, 220, 120, 255} : SDL_Color{235, 235, 245, 255},
                  k_logical_width / 2.0f, y, text_align::centre);
        return;
    }
}

}  // namespace kairon::frontend
