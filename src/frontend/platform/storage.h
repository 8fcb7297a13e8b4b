// Where the window keeps its few small files (settings, progress): a storage holds named texts.
// On the desktop it is a folder (the user's preference folder) and a write replaces the file
// whole through a temporary file and a rename, so a crash or a full disk leaves the old file
// or the new one, never a torn one. The browser build puts its own storage behind the same
// interface. Nothing the game's behaviours run ever reads or writes it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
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

private:
    std::filesystem::path m_folder;
    std::uintmax_t m_max_bytes;
};

// Texts in memory: tests, and a run that must leave no trace.
class memory_storage : public storage {
public:
    std::optional<std::string> read(const std::string& name, std::string&) override {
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
    std::map<std::string, std::string> files;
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
