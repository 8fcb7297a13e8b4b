// What the window keeps of a player between runs: the settings and the progress, read from the
// store when the session starts and written back whenever they change (and all of it on the
// way to a phone's background, where the app may end without a word). With no store they are
// the defaults and nothing is written. On the way to the background the write is the event
// watch's (background_save.h), from the copy handed over each update, as a phone's app may be
// held before its queue is read.
#pragma once

#include <ostream>
#include <string_view>

#include "frontend/platform/background_save.h"
#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"

namespace kairon {
struct asset_library;
}

namespace kairon::frontend {

class player_records {
public:
    player_records(storage* store, std::ostream& err)
        : m_saver(store), m_store(m_saver.store()), m_err(err) {}

    void load(const asset_library& assets);
    void save_settings() const;
    void save_all() const;
    // A scene has started: a scene of a campaign is reached, and its campaign is the one
    // Continue continues; written when that changed anything.
    void reached(const asset_library& assets, std::string_view scene);
    // The game's thread, once an update: what a save on the way to the background writes.
    void keep_for_background() { m_saver.keep(settings, progress); }

    frontend::settings settings;
    frontend::progress progress;

private:
    background_save m_saver;  // owns the store both threads write through
    storage* m_store;
    std::ostream& m_err;
};

}  // namespace kairon::frontend
