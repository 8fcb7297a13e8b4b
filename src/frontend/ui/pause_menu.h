// The window's menu, in pages: the pause page that Escape opens (resume, settings, controls,
// restart the scene, go to the title, quit), the settings (music and effects volume,
// vibration, fullscreen), the controls (what each device does; a key can be rebound) and,
// from the title, the scene select among the scenes reached. It is worked with the mouse (or a
// finger), the arrow keys and Return, or a controller's pad and A.
//
// The pages stand in a stack: a page opened from another is above it, and Escape, the phone's
// back key, the controller's B and a page's Back item go back one page, to the page it was
// opened from. The page at the bottom (the pause page in a scene; Settings or Scenes when the
// title opened them) goes back by resuming: the menu closes. A page is a `page` value, its
// items made in build() and its actions in activate(); a new page needs nothing outside this
// file but the item that opens it.
//
// The menu is one of the session's event layers (input/event_router.h): open, it takes every
// event (nothing reaches the game under it); closed, it takes only the keys that open it. What
// it decides is handed to the session as a `choice`; changes to the settings are made in the
// settings the menu was given and reported as settings_changed, so the session can apply and
// save them.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "frontend/input/event_router.h"
#include "frontend/platform/settings.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/painter.h"
#include "frontend/ui/strings.h"

namespace kairon {
struct asset_library;
}

namespace kairon::frontend {

class text_renderer;

class pause_menu : public event_layer {
public:
    // pause: the closed menu was asked to open (the session stops the game, then opens it).
    enum class choice {
        none,
        pause,
        resume,
        restart,
        title,
        quit,
        settings_changed,
        go_scene,
        watch_run
    };
    enum class page { pause, settings, controls, scenes, how_to_play, credits };
    using chooser = std::function<void(choice)>;

    // What the menu shows and changes; both outlive the menu's use.
    void attach(settings* s, const progress* p, const asset_library* assets) {
        m_settings = s;
        m_progress = p;
        m_assets = assets;
    }

    // The words the menu speaks; they outlive the menu's use (English until given).
    void set_words(const phrasebook* words) {
        m_words = words;
        if (m_open) build();
    }
    // Whether a scene has a best run to watch: the scene select offers "Watch best run" for it.
    void set_run_finder(std::function<bool(const std::string&)> has_run) {
        m_has_run = std::move(has_run);
    }

    // A phone: the controls page speaks of touches and a controller, and binds no keys.
    void set_touch_first(bool on) { m_touch_first = on; }
    // The least height of an item (a finger's size, touch_size.h), in grid pixels.
    void set_least_size(float least) { m_least = least; }
    // The least size of text a player must read (12 sp, ui/density.h), in grid pixels.
    void set_least_text(float least) { m_least_text = least; }

    // Who acts on what the menu decides as an event layer.
    void on_choice(chooser c) { m_chooser = std::move(c); }

    // Opens on `first`, the bottom of a new stack of pages.
    void open(page first = page::pause);
    void close() {
        m_open = false;
        m_stack.clear();
    }
    bool is_open() const { return m_open; }
    page current() const { return m_stack.empty() ? page::pause : m_stack.back(); }
    // How many pages are open, the current one included.
    int depth() const { return static_cast<int>(m_stack.size()); }
    int selected() const { return m_selected; }
    int items() const { return static_cast<int>(m_items.size()); }
    const std::string& label(int index) const {
        return m_items[static_cast<std::size_t>(index)].label;
    }
    bool waiting_for_key() const { return !m_binding.empty(); }
    // The scene chosen, after go_scene or watch_run.
    const std::string& chosen_scene() const { return m_scene; }

    // As an event layer: open, every event is the menu's; closed, Escape, the back key and
    // the controller's Start ask for it (choice::pause). What it decides goes to on_choice.
    bool take(const SDL_Event& e, const pointer_space& pointer) override;
    // An event while the menu is open; `box` maps mouse positions into the picture.
    choice handle(const SDL_Event& e, const letterbox& box, float window_w, float window_h);
    // Over the game, dimmed behind it; the painter is left on the design grid.
    void draw(painter& paint, text_renderer& text);

    // The rectangle of an item, in logical pixels.
    SDL_FRect item_rect(int index) const;

private:
    enum class act {
        resume,
        settings,
        controls,
        scenes,
        restart,
        title,
        quit,
        music,
        effects,
        vibration,
        fullscreen,
        language,
        health_number,
        jump_button,
        left_handed,
        screen_shake,
        reduced_flashing,
        high_contrast,
        how_to_play,
        credits,
        ghost,
        bind,
        back,
        scene,
        watch
    };
    struct item {
        std::string label;
        act what;
        std::string arg;  // the action to bind, the scene to go to
    };

    void build();
    // Opens `p` over the current page.
    void go(page p);
    choice activate(int index, int direction);
    choice back();
    int item_at(vec2 logical) const;

    float item_height() const;
    const phrasebook& words() const;

    bool m_open = false;
    bool m_touch_first = false;
    float m_least = 0;
    float m_least_text = 12;
    std::vector<page> m_stack;  // the pages open, the current one last
    chooser m_chooser;
    int m_selected = 0;
    std::vector<item> m_items;
    std::vector<std::string> m_notes;  // lines shown above the items (the controls page)
    std::string m_binding;             // the action waiting for its new key
    std::string m_refused;             // why the last key pressed for it was not taken
    std::string m_scene;
    settings* m_settings = nullptr;
    const progress* m_progress = nullptr;
    const asset_library* m_assets = nullptr;
    const phrasebook* m_words = nullptr;
    std::function<bool(const std::string&)> m_has_run;
};

// A scene's name as the player reads it: its display name, else its file name.
std::string scene_title(const asset_library& assets, const std::string& scene);

}  // namespace kairon::frontend
