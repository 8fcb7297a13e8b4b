#include "frontend/platform/desktop_browser.h"

#include <SDL.h>

#include <string>

#include "engine/world.h"

namespace kairon::frontend {

desktop_browser::desktop_browser(world& w, std::ostream& err, opener_fn opener)
    : m_world(w), m_err(err), m_open(std::move(opener)) {
    if (!m_open) m_open = [](const char* address) { return SDL_OpenURL(address); };
}

void desktop_browser::open_url(std::string_view address) {
    m_world.notify([&](world_observer& o) { o.on_url(address); });
    // An empty address has nowhere to go; the system opener would only complain.
    if (address.empty()) return;
    const std::string copy(address);  // the opener wants it NUL-terminated
    SDL_ClearError();                 // so a failure names its own reason, not an older one
    if (m_open(copy.c_str()) != 0) {
        const char* why = SDL_GetError();
        m_err << "kairon: no browser could open " << copy;
        if (why && *why) m_err << " (" << why << ')';
        m_err << '\n';
    }
}

}  // namespace kairon::frontend
