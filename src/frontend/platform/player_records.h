// What the window keeps of a player between runs: the settings and the progress, read from the
// store when the session starts and written back whenever they change (and all of it on the
// way to a phone's background, where the app may end without a word). With no store they are
// the defaults and nothing is written.
#pragma once

#include <ostream>
#include <string_view>

#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"

namespace kairon {
struct asset_library;
}

namespace kairon::frontend {

class player_records {
public:
    player_records(storage* store, std::ostream& err) : m_store(store), m_err(err) {}

    void load(const asset_library& assets);
    void save_settings() const;
    void save_all() const;
    // A scene has started: a scene of a campaign is reached, and its campaign is the one
    // Continue continues; written when that changed anything.
    void reached(const asset_library& assets, std::string_view scene);

    frontend::settings settings;
    frontend::progress progress;

private:
    storage* m_store;
    std::ostream& m_err;
};

}  // namespace kairon::frontend
