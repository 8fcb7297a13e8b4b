/*
 * Lays out the four pause items, turns SDL events into a choice and draws the result. Hit testing
 * and drawing both take their boxes from item_rect, so what is pressed is what is seen. Keys, the
 * pad and the mouse's hover move m_selected, which draw highlights; handle returns a choice but
 * never closes the menu itself, so acting on it is left to the caller.
 */
#include "frontend/pause_menu.h"

#include "frontend/text.h"

namespace kairon::frontend {
namespace {

// Labels and k_choices are matched by index: a new or moved item must change both tables, and
// k_items with them.
const char* const k_labels[pause_menu::k_items] = {"Resume", "Restart scene", "Title", "Quit"};
constexpr pause_menu::choice k_choices[pause_menu::k_items] = {pause_menu::choice::resume, pause_menu::choice::restart,
                                                                pause_menu::choice::title, pause_menu::choice::quit};
constexpr float k_item_w = 360, k_item_h = 60, k_gap = 16;

}  // namespace

// The stack is 4 * 60 + 3 * 16 = 288 high, centred and then lowered by 30 to leave room for the
// heading. Each item starts 76 below the one before.
SDL_FRect pause_menu::item_rect(int index) {
    const float total = k_items * k_item_h + (k_items - 1) * k_gap;
    const float top = (k_logical_height - total) / 2 + 30;
    return {(k_logical_width - k_item_w) / 2, top + index * (k_item_h + k_gap), k_item_w, k_item_h};
}

// Edges count as inside; the 16 pixel gaps keep items from sharing a point. A gap or a miss gives
// -1, which callers must test before indexing k_choices.
int pause_menu::item_at(vec2 p) const {
    for (int i = 0; i < k_items; ++i) {
        const SDL_FRect r = item_rect(i);
        if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) return i;
    }
    return -1;
}

pause_menu::choice pause_menu::handle(const SDL_Event& e, const letterbox& box, float window_w, float window_h) {
    switch (e.type) {
        case SDL_KEYDOWN:
            switch (e.key.keysym.scancode) {
                case SDL_SCANCODE_ESCAPE: return choice::resume;
                case SDL_SCANCODE_UP:
                // k_items - 1 is added rather than 1 taken away, because C++ gives -1 % 4 as -1,
                // no valid index. From item 0 this gives 3, the last.
                case SDL_SCANCODE_W: m_selected = (m_selected + k_items - 1) % k_items; return choice::none;
                case SDL_SCANCODE_DOWN:
                case SDL_SCANCODE_S: m_selected = (m_selected + 1) % k_items; return choice::none;
                case SDL_SCANCODE_RETURN:
                case SDL_SCANCODE_KP_ENTER:
                case SDL_SCANCODE_SPACE: return k_choices[m_selected];
                default: return choice::none;
            }
        case SDL_CONTROLLERBUTTONDOWN:
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_START:
                case SDL_CONTROLLER_BUTTON_B: return choice::resume;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: m_selected = (m_selected + k_items - 1) % k_items; return choice::none;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: m_selected = (m_selected + 1) % k_items; return choice::none;
                case SDL_CONTROLLER_BUTTON_A: return k_choices[m_selected];
                default: return choice::none;
            }
        case SDL_MOUSEMOTION:
            // SDL can also report a touch as a mouse event; it is dropped here since SDL_FINGERUP
            // handles the finger, and one tap would otherwise be answered twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return choice::none;
            if (int i = item_at(box.to_logical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))); i >= 0) m_selected = i;
            return choice::none;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return choice::none;
            if (int i = item_at(box.to_logical(static_cast<float>(e.button.x), static_cast<float>(e.button.y))); i >= 0) return k_choices[i];
            return choice::none;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return choice::none;
            // Finger positions are fractions of the window, so they are scaled to window units
            // before the letterbox maps them as it does the mouse's.
            if (int i = item_at(box.to_logical(e.tfinger.x * window_w, e.tfinger.y * window_h)); i >= 0) return k_choices[i];
            return choice::none;
        default: return choice::none;
    }
}

void pause_menu::draw(painter& paint, text_renderer& text) {
    for (int i = 0; i < k_items; ++i) {
        const SDL_FRect b = item_rect(i);
        const bool on = i == m_selected;
        paint.rect(b.x, b.y, b.w, b.h, on ? SDL_Color{70, 90, 150, 240} : SDL_Color{34, 40, 62, 230});
        paint.rect_outline(b.x, b.y, b.w, b.h, 2, on ? SDL_Color{255, 220, 120, 255} : SDL_Color{150, 160, 200, 200});
    }
    const SDL_FRect first = item_rect(0);
    text.draw(paint, "Paused", 44, {255, 255, 255, 255}, k_logical_width / 2.0f, first.y - 60, text_align::centre, true);
    for (int i = 0; i < k_items; ++i) {
        const SDL_FRect b = item_rect(i);
        text.draw(paint, k_labels[i], 26, {240, 240, 250, 255}, b.x + b.w / 2, b.y + b.h / 2, text_align::centre);
    }
}

}  // namespace kairon::frontend
