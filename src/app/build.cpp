/*
 * Loads the assets through a source that hashes what is read, then makes the build id from the
 * version and that hash, complete only after loading.
 */
#include "app/build.h"

#include "engine/build_id.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

#ifndef KAIRON_VERSION
#define KAIRON_VERSION "0"
#endif

namespace kairon::app {

std::string game_version() {
    return KAIRON_VERSION;
}

loaded_game load_game(const asset_source& source) {
    const hashing_source hashed(source);
    loaded_game g;
    g.assets = load_assets(hashed, game::game_catalogue());
    g.build = build_id(game_version(), hashed.hash());
    return g;
}

}  // namespace kairon::app
