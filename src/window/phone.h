// The game on a phone: what SDL_main runs. The assets come through SDL (inside the APK on
// Android), the window fills the screen, and SDL's log carries every error line.
#pragma once

#include <ostream>
#include <string>

namespace kairon::app {

// `assets_base` goes before every asset name: "" on Android (the package's assets), a folder
// and a '/' on a desktop. The exit status: 0, 1 when the window failed, 2 for bad assets.
int run_phone(const std::string& assets_base, std::ostream& err);

}  // namespace kairon::app
