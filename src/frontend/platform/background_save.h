// The save on the way to the background, in time. Android holds the game's thread while the
// app is paused, so the background events wait in SDL's queue until the app comes back, and an
// app in the background may be ended without a word before then. An SDL event watch hears them
// as they are sent, on the thread that sends them (Android's UI thread, while the game's may
// be mid-frame), and writes the settings and progress the game's thread last handed over.
//
// Both threads write through store(), one write at a time, and the watch writes only the copy
// given by keep(): it never reads the session's own state. Without a store nothing is watched.
#pragma once

#include <SDL.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "frontend/platform/settings.h"
#include "frontend/platform/storage.h"

namespace kairon::frontend {

// A storage whose reads and writes take turns.
class locked_storage : public storage {
public:
    explicit locked_storage(storage& inner) : m_inner(inner) {}
    std::optional<std::string> read(const std::string& name, std::string& why) override;
    bool write(const std::string& name, const std::string& text, std::string& why) override;
    bool remove(const std::string& name, std::string& why) override;
    bool keep_aside(const std::string& name, std::string& kept_as, std::string& why) override;
    std::string where(const std::string& name) const override { return m_inner.where(name); }

private:
    storage& m_inner;
    std::mutex m_lock;
};

class background_save {
public:
    explicit background_save(storage* store);
    ~background_save();
    background_save(const background_save&) = delete;
    background_save& operator=(const background_save&) = delete;

    // Where the game's thread reads and writes too; null without a store.
    storage* store() { return m_store ? &*m_store : nullptr; }
    // The game's thread, after each update: what the next background save writes.
    void keep(const settings& s, const progress& p);
    // Writes what was kept; any warning goes to SDL_Log (this may be another thread).
    void save_now();
    int saves() const { return m_saves; }

private:
    static int SDLCALL watch(void* self, SDL_Event* e);

    std::optional<locked_storage> m_store;
    std::mutex m_lock;  // guards the copies below
    settings m_settings;
    progress m_progress;
    bool m_kept = false;
    std::atomic<int> m_saves{0};
};

}  // namespace kairon::frontend
