#include "window/phone.h"

#include "app/build.h"
#include "app/sim.h"
#include "engine/scene_loader.h"
#include "frontend/platform/rwops_source.h"
#include "frontend/platform/storage.h"
#include "frontend/render/screen.h"
#include "frontend/session.h"
#include "game/catalogue.h"

namespace kairon::app {

int run_phone(const std::string& assets_base, std::ostream& err) {
    const frontend::rwops_source source(assets_base);
    std::unique_ptr<asset_library> assets;
    std::string build;
    try {
        loaded_game game = load_game(source);
        assets = std::move(game.assets);
        build = std::move(game.build);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    // The back key reaches the game (it pauses, goes back, quits on the title) instead of
    // ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    frontend::video_system video;
    if (!video.ok()) {
        err << "kairon: no display (" << video.problem() << ")\n";
        return 1;
    }
    world w(*assets, game::game_catalogue(), 1);
    const auto manager = hold_ads_manager(*assets, w, err);
    if (!manager) return 2;
    frontend::session_options so;
    so.scene = assets->project.entry_scene;
    so.assets = &source;
    so.fullscreen = true;
    so.touch_first = true;
    // Settings and progress in the app's own folder (SDL_GetPrefPath: internal storage on Android).
    const auto store = frontend::open_preference_storage(err);
    so.store = store.get();
    const auto replays = store ? frontend::open_replay_storage() : nullptr;
    so.replays = replays.get();
    so.build = build;
    try {
        frontend::session s(w, so, err);
        return s.run();
    } catch (const std::runtime_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace kairon::app
