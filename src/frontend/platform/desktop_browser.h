// The system browser on the desktop: opens a web address as given, through SDL_OpenURL,
// which hands it to the system's opener as one argument, never through a shell. It reports
// each address to the world's observers as the headless one does. When no opener takes the
// address, one line says so on the error stream: the player pressed a button and deserves to
// know why nothing happened.
#pragma once

#include <functional>
#include <ostream>

#include "engine/services.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class desktop_browser : public browser {
public:
    // `opener` opens one address (SDL_OpenURL unless a test gives another); 0 on success.
    using opener_fn = std::function<int(const char* address)>;

    desktop_browser(world& w, std::ostream& err, opener_fn opener = {});
    void open_url(std::string_view address) override;

private:
    world& m_world;
    std::ostream& m_err;
    opener_fn m_open;
};

}  // namespace kairon::frontend
