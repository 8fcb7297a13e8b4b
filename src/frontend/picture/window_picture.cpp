/*
 * Composes one update by painting in order, so each later call covers the earlier ones. The world
 * goes down first in output pixels, then the painter switches to the design grid for the HUD,
 * hints and menu, with a brief return to pixels for the scene fade. A running replay takes a short
 * path of its own and leaves before any of that. The view returned by draw_world is reused, so the
 * hints agree with the picture on what is visible.
 */
#include "frontend/picture/window_picture.h"

#include <cmath>

#include "frontend/input/touch_size.h"
#include "frontend/replay/clear_line.h"
#include "frontend/ui/hud_layout.h"
#include "frontend/ui/turn_card.h"

namespace kairon::frontend {

follow_camera window_picture::draw_world(painter& paint) {
    // Set before the copy below, so the shaken view has the output's current size too.
    m.camera.set_viewport(static_cast<float>(paint.width()), static_cast<float>(paint.height()));
    // The shake moves the view, never the camera that follows the game.
    follow_camera view = m.camera;
    const settings& comfort = m.records.settings;
    // The offset goes on the copy alone; added to m.camera it would pile up from update to update
    // and drag the following camera away.
    view.set_centre(m.camera.centre() + m.effects.shake_shown(comfort.screen_shake));
    m.scene.draw(paint, view);
    if (const lockstep_world* g = m.best.ghost())
        if (const entity* f = g->fighter()) m.scene.draw_ghost(paint, *f, view, 0.4f);
    m.effects.draw(paint, view);
    m.markers.draw(paint, view);
    // Last in the world pass, so the flash covers world, effects and markers but not the HUD,
    // which is drawn later.
    if (const int a = m.effects.flash_alpha(comfort.reduced_flashing); a > 0)
        paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
                   {255, 255, 240, static_cast<Uint8>(a)});
    return view;
}

void window_picture::draw(painter& paint, text_renderer& text, const moment& now) {
    if (m.replay.running()) {
        m.replay.draw_world(paint);
        paint.use_design();
        m.hud.draw(paint, text, m.replay.get(), m.input, &m.ads, now.least_button);
        m.replay.draw_marker(paint, text);
        return;
    }
    const follow_camera view = draw_world(paint);
    paint.use_design();
    const settings& s = m.records.settings;
    // A menu over the title hides the title's own buttons: only the menu's can be pressed.
    m.hud.set_buttons_shown(!(m.menu.is_open() && now.on_title));
    m.hud.set_look({s.health_number, s.high_contrast, least_text_for(now.least_button)});
    m.hud.draw(paint, text, m.game, m.input, &m.ads, now.least_button);
    // Null means no pause button; the same pointer decides drawing it, reserving its space and
    // what the hints are told.
    const SDL_FRect* button = now.pause_shown ? &now.pause_button : nullptr;
    if (button) m.hud.draw_pause_button(paint, *button, m.pause.held());
    // The window's own elements on the layout grid, clear of the scene's HUD and the banner.
    std::vector<SDL_FRect> top = scene_hud(m.game);
    top.push_back(banner_rect(now.least_button));
    if (button) top.push_back(*button);
    // Dividing by 48 dp turns the least button size back into grid pixels per dp: 84 on the 420
    // density phone gives 1.75.
    const hud_layout layout =
        layout_hud(output_in_design(paint), now.least_button / k_touch_target_dp, top, 2);
    m.feedback.look([&](vec2 at) { return view.sees(at); });
    m.feedback.draw(paint, text, m.game,
                    {m.input.last_device(), &s.controls, m.menu.is_open(), now.muted,
                     now.touch_first, button, s.jump_button, &layout, s.left_handed});
    if (!m.menu.is_open()) draw_clear_line(paint, text, m.game, m.best, m.records.progress);
    if (now.on_title && !m.menu.is_open()) m.title.draw(paint, text, m.game.time());
    if (const float f = m.scene.fade(); f > 0) {  // a new scene comes up out of black
        // The black must cover the whole output, whose width and height are in pixels, so the
        // design grid is left for a moment. At f = 0.5 the alpha is 128.
        paint.use_pixels();
        paint.rect(0, 0, static_cast<float>(paint.width()), static_cast<float>(paint.height()),
                   {0, 0, 0, static_cast<Uint8>(std::lround(255 * f))});
    }
    m.fade_out.draw(paint);  // the last scene's picture going dark
    // Needed after the fade's use_pixels: the menu and the turn card are laid out on the design
    // grid.
    paint.use_design();
    if (m.menu.is_open()) m.menu.draw(paint, text);  // over the fades: it is read at once
    if (now.portrait) draw_turn_card(paint, text, m.words, now.least_button / k_touch_target_dp);
    m.overlay.draw(paint, text, m.game, m.camera, m.timer.times());
}

// Follows the conditions draw uses for the menu, title and pause button, so a change to what is
// shown there belongs here too. An open menu hides the rest from the list.
std::vector<SDL_FRect> window_picture::buttons(const moment& now) const {
    std::vector<SDL_FRect> out;
    if (m.menu.is_open()) {
        for (int i = 0; i < m.menu.items(); ++i) out.push_back(m.menu.item_rect(i));
        return out;
    }
    for (const auto& b : scene_buttons(m.game, now.least_button)) out.push_back(b.drawn);
    if (now.on_title)
        for (const SDL_FRect& b : m.title.boxes()) out.push_back(b);
    if (now.pause_shown) out.push_back(now.pause_button);
    return out;
}

}  // namespace kairon::frontend
