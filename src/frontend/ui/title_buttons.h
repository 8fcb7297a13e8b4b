// The title's own buttons, drawn and worked by the window over the title scene: on the left,
// Continue first and largest (the furthest scene reached in the campaign played last), then
// Scenes (any scene reached) and Settings; on the right, How to play and Credits; each as tall
// as a finger needs. Under the scene's two campaign buttons it says in one line what each
// campaign is, and a first-time player (nothing reached) is pointed at the story. The keys C,
// S, O, H and K press them, and a press is the mouse's or a finger's only when it lands on a button
// (a mouse press that lands there is let go elsewhere for nothing). On the title the phone's back
// key quits. As an event layer (input/event_router.h) it takes only those, and only while it is
// shown.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/input/event_router.h"
#include "frontend/platform/settings.h"
#include "frontend/render/painter.h"
#include "frontend/ui/pause_menu.h"
#include "frontend/ui/strings.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class text_renderer;

class title_buttons : public event_layer {
public:
    struct actions {
        std::function<bool()> shown;                      // on the title, nothing over it
        std::function<void(const std::string&)> go;       // Continue: to that scene
        std::function<void(pause_menu::page)> open_page;  // Scenes, Settings
        std::function<void()> quit;                       // the back key
    };

    title_buttons(const world& w, const progress& p, actions a)
        : m_world(w), m_progress(p), m_actions(std::move(a)) {}

    // A phone: no key is named on a button, there is no keyboard to press it on.
    void set_touch_first(bool on) { m_touch_first = on; }
    // The least height of a button (touch_size.h), in grid pixels.
    void set_least_size(float least) { m_least = least; }
    // The least size of text a player must read, in grid pixels.
    void set_least_text(float least) { m_least_text = least; }
    // The words it speaks; they outlive its use (English until given).
    void set_words(const phrasebook* words) { m_words = words; }

    // The scene Continue goes to; empty when there is none (no Continue button).
    std::string continue_scene() const;
    // The buttons' boxes, in logical pixels.
    std::vector<SDL_FRect> boxes() const;

    bool take(const SDL_Event& e, const pointer_space& pointer) override;
    // `time`: seconds, for the pulse that points a newcomer at the story.
    void draw(painter& paint, text_renderer& text, double time = 0) const;

private:
    struct button {
        SDL_FRect box;
        std::string label;
        char what;  // 'c' continue, 's' scenes, 'o' settings, 'h' how to play, 'k' credits
    };
    const phrasebook& words() const;
    std::vector<button> buttons() const;
    char at(vec2 logical) const;
    bool press(char what);

    const world& m_world;
    const progress& m_progress;
    actions m_actions;
    bool m_touch_first = false;
    float m_least = 48;
    float m_least_text = 12;
    const phrasebook* m_words = nullptr;
    bool m_press = false;  // a mouse press on a button, whose release is ours too
};

}  // namespace kairon::frontend
