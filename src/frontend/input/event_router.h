// Who hears a window event. The session's event layers stand in one fixed order, top first;
// the router offers each event to them in turn and stops at the first that takes it. A layer
// takes what is its own (its keys, a press on its buttons, everything while it is modal) and
// passes the rest on without a word: no layer knows another's keys, and what no layer takes
// goes to the game. The order is the design, written once in the session:
//
//   the app's life    quit, background, focus, window size, controllers coming and going
//   window keys       F1, F11, M
//   title buttons     on the title with the menu closed: Continue, Scenes, Settings; back quits
//   menu              open: takes everything (its pages go back on Escape, the back key and B);
//                     closed: Escape, Start and the back key open its first page
//   pause button      in a scene with the menu closed
//   (the game)        the input mapper, fed nothing while the window has no focus
//
// To join: implement `event_layer::take` (true when the event is yours, false to pass it on),
// keep the layer as a member of the session, and put it in the session's list at the place
// its events belong: above what it must win over, below what must win over it. A layer that
// is only there some of the time (a page, a replay running) passes everything while it is
// away. A new menu page is not a layer: it is a page of the menu (ui/pause_menu.h), which
// routes among its own pages.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/math.h"
#include "frontend/render/letterbox.h"

namespace kairon::frontend {

// Where the window's pointer positions land, for the layers that map a mouse or a finger onto
// their buttons: the window's size in points and the picture's place in it.
struct pointer_space {
    float window_w = k_logical_width, window_h = k_logical_height;
    letterbox box;

    // The position of a mouse button, mouse motion or finger event, in window points.
    vec2 at(const SDL_Event& e) const;
    // The same on the picture's logical pixels, clamped to the picture.
    vec2 logical(const SDL_Event& e) const {
        const vec2 p = at(e);
        return box.to_logical(p.x, p.y);
    }
};

class event_layer {
public:
    virtual ~event_layer() = default;
    // True when the event is this layer's: no layer under it hears it.
    virtual bool take(const SDL_Event& e, const pointer_space& pointer) = 0;
};

class event_router {
public:
    // The layers in the order they hear events, top first; they outlive the router.
    explicit event_router(std::vector<event_layer*> top_first) : m_layers(std::move(top_first)) {}

    // Offers the event down the layers; false when none took it (it is the game's).
    bool route(const SDL_Event& e, const pointer_space& pointer) const {
        for (event_layer* l : m_layers)
            if (l->take(e, pointer)) return true;
        return false;
    }

private:
    std::vector<event_layer*> m_layers;
};

}  // namespace kairon::frontend
