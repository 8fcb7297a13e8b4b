// The pause menu that Escape opens: resume, restart the scene, go to the title, quit. It is
// worked with the mouse (or a finger), the arrow keys and Return, or a controller's pad and A;
// Escape or the controller's Start resumes.
#pragma once

#include <SDL.h>

#include "engine/math.h"
#include "frontend/painter.h"
#include "frontend/letterbox.h"

namespace kairon::frontend {

class text_renderer;

class pause_menu {
public:
    enum class choice { none, resume, restart, title, quit };

    void open() {
        m_open = true;
        m_selected = 0;
    }
    void close() { m_open = false; }
    bool is_open() const { return m_open; }
    int selected() const { return m_selected; }

    // An event while the menu is open; `box` maps mouse positions into the picture.
    choice handle(const SDL_Event& e, const letterbox& box, float window_w, float window_h);
    void draw(painter& paint, text_renderer& text);

    static constexpr int k_items = 4;
    // The rectangle of an item, in logical pixels.
    static SDL_FRect item_rect(int index);

private:
    int item_at(vec2 logical) const;

    bool m_open = false;
    int m_selected = 0;
};

}  // namespace kairon::frontend
