/*
 * Tries three places for the assets in turn; the installed folder must hold a project.json, while
 * the other two are returned untested.
 */
#include "app/assets_path.h"

#include <cstdlib>
#include <filesystem>

namespace kairon::app {

std::string default_assets_dir(const char* argv0) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("KAIRON_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (argv0) {
        const fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
        // Two parents up from the program: /opt/k/bin/kairon gives /opt/k/share/kairon/assets.
        const fs::path installed = exe.parent_path().parent_path() / "share" / "kairon" / "assets";
        if (!ec && fs::is_regular_file(installed / "project.json", ec)) return installed.string();
    }
    return KAIRON_SOURCE_ASSETS;
}

}  // namespace kairon::app
