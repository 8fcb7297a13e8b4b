/*
 * Loads the game and runs one session over it, turning load errors and runtime errors into one
 * line on err. The world comes first, then its ads manager, then the storage, and the session
 * last. The session gets the storages as plain pointers, so they are declared outside the try
 * block and outlive it.
 */
#include "window/session_entry.h"

#include <memory>
#include <stdexcept>

#include "app/sim.h"
#include "engine/scene_loader.h"
#include "frontend/platform/storage.h"
#include "game/catalogue.h"

namespace kairon::app {

std::optional<loaded_game> load_window_game(const asset_source& source, std::ostream& err) {
    try {
        return load_game(source);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return std::nullopt;
    }
}

int run_session(const asset_library& assets, frontend::session_options so, bool keep_progress,
                std::ostream& err) {
    world w(assets, game::game_catalogue(), 1);
    const auto manager = hold_ads_manager(assets, w, err);
    if (!manager) return 2;
    // Settings and progress in the app's own folder (SDL_GetPrefPath: internal storage on
    // Android).
    std::unique_ptr<frontend::folder_storage> store;
    // Stays null unless the preference storage opened, so best runs are never kept without it.
    std::unique_ptr<frontend::folder_storage> replays;
    if (keep_progress) {
        store = frontend::open_preference_storage(err);
        if (store) replays = frontend::open_replay_storage();
    }
    so.store = store.get();
    so.replays = replays.get();
    try {
        frontend::session s(w, std::move(so), err);
        return s.run();
    } catch (const std::runtime_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace kairon::app
