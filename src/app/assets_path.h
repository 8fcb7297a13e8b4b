// Where the assets folder is when --assets does not say: $KAIRON_ASSETS, else the installed
// share/kairon/assets beside the program, else the source tree's assets.
#pragma once

#include <string>

namespace kairon::app {

std::string default_assets_dir(const char* argv0);

}  // namespace kairon::app
