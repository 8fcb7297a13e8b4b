#include "window/phone.h"

#include "frontend/platform/rwops_source.h"
#include "frontend/render/screen.h"
#include "window/session_entry.h"

namespace kairon::app {

int run_phone(const std::string& assets_base, std::ostream& err) {
    const frontend::rwops_source source(assets_base);
    const std::optional<loaded_game> game = load_window_game(source, err);
    if (!game) return 2;
    // The back key reaches the game (it pauses, goes back, quits on the title) instead of
    // ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    frontend::video_system video;
    if (!video.ok()) {
        err << "kairon: no display (" << video.problem() << ")\n";
        return 1;
    }
    frontend::session_options so;
    so.scene = game->assets->project.entry_scene;
    so.assets = &source;
    so.fullscreen = true;
    so.touch_first = true;
    so.build = game->build;
    return run_session(*game->assets, std::move(so), true, err);
}

}  // namespace kairon::app
