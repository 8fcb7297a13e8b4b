// Where the window keeps its few small files (settings, progress): a storage holds named texts.
// On the desktop it is a folder (the user's preference folder) and a write replaces the file
// whole through a temporary file and a rename, so a crash or a full disk leaves the old file
// or the new one, never a torn one. The browser build puts its own storage behind the same
// interface. Nothing the game's behaviours run ever reads or writes it.
//
// A file that is there but cannot be read is never written over: it is kept aside under
// another name (keep_aside), or, where that cannot be done, held, and writes to it are refused
// until the next run finds it readable. The player's progress is never lost to a bad moment.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace kairon::frontend {

class storage {
public:
    virtual ~storage() = default;
    // The stored text; nullopt when there is none. A file that exists but cannot be read
    // gives nullopt and says why in `why`.
    virtual std::optional<std::string> read(const std::string& name, std::string& why) = 0;
    // Replaces the text whole; false, with why, when it could not (the old text stays).
    virtual bool write(const std::string& name, const std::string& text, std::string& why) = 0;
    // Takes the text away; false, with why, when there was one and it stays.
    virtual bool remove(const std::string& name, std::string& why) = 0;
    // Where a name is kept, for messages.
    virtual std::string where(const std::string& name) const { return name; }
    // Moves an unreadable file out of the way under a name of its own (given in `kept_as`),
    // never over another; false, with why, when it cannot.
    virtual bool keep_aside(const std::string& name, std::string& kept_as, std::string& why) {
        (void)name;
        (void)kept_as;
        why = "this storage cannot keep a file aside";
        return false;
    }
    // A held name is not written (save_* then write nothing and say nothing more).
    void hold(const std::string& name) { m_held.insert(name); }
    bool held(const std::string& name) const { return m_held.count(name) > 0; }

private:
    std::set<std::string> m_held;
};

// Files in one folder, at most k_max_bytes each unless told (anything bigger is not ours).
class folder_storage : public storage {
public:
    static constexpr std::uintmax_t k_max_bytes = 64 * 1024;

    explicit folder_storage(std::filesystem::path folder, std::uintmax_t max_bytes = k_max_bytes)
        : m_folder(std::move(folder)), m_max_bytes(max_bytes) {}
    std::optional<std::string> read(const std::string& name, std::string& why) override;
    bool write(const std::string& name, const std::string& text, std::string& why) override;
    bool remove(const std::string& name, std::string& why) override;
    std::string where(const std::string& name) const override { return (m_folder / name).string(); }
    // NAME.unreadable, else NAME.unreadable-2 and on to -99.
    bool keep_aside(const std::string& name, std::string& kept_as, std::string& why) override;

private:
    std::filesystem::path m_folder;
    std::uintmax_t m_max_bytes;
};

// Texts in memory: tests, and a run that must leave no trace.
class memory_storage : public storage {
public:
    std::optional<std::string> read(const std::string& name, std::string& why) override {
        if (auto u = unreadable.find(name); u != unreadable.end()) {
            why = u->second;
            return std::nullopt;
        }
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, const std::string& text, std::string&) override {
        files[name] = text;
        return true;
    }
    bool remove(const std::string& name, std::string&) override {
        files.erase(name);
        return true;
    }
    bool keep_aside(const std::string& name, std::string& kept_as, std::string& why) override {
        if (!can_keep_aside) return storage::keep_aside(name, kept_as, why);
        kept_as = name + ".unreadable";
        files[kept_as] = files[name];
        files.erase(name);
        unreadable.erase(name);
        return true;
    }
    std::map<std::string, std::string> files;
    // Names read as unreadable (with this reason), as a file without permission would be.
    std::map<std::string, std::string> unreadable;
    bool can_keep_aside = true;
};

// The user's preference folder for the game (SDL_GetPrefPath), created if need be; empty
// when the platform has none.
std::filesystem::path preference_folder();

// A store over the preference folder, or null with one line on `err` when there is none:
// the game then plays on without keeping settings or progress.
std::unique_ptr<folder_storage> open_preference_storage(std::ostream& err);

// The best runs (replays/ in the preference folder, made if need be), each up to
// k_max_replay_bytes; null, silently, where there is none (the line above said so).
inline constexpr std::uintmax_t k_max_replay_bytes = 8u << 20;
std::unique_ptr<folder_storage> open_replay_storage();

}  // namespace kairon::frontend
