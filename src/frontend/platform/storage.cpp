#include "frontend/platform/storage.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/asset_source.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kairon::frontend {
namespace fs = std::filesystem;

std::optional<std::string> folder_storage::read(const std::string& name, std::string& why) {
    // The one reader of plain files: a loop of links, a folder, a device or a file without
    // permission is each its own reason, and nothing past the cap is read.
    const plain_file f = read_plain((m_folder / name).string(), m_max_bytes);
    if (f.status == plain_file::outcome::missing) return std::nullopt;
    if (f.status == plain_file::outcome::failed) {
        why = f.why;
        return std::nullopt;
    }
    return f.bytes;
}

bool folder_storage::keep_aside(const std::string& name, std::string& kept_as, std::string& why) {
    for (int n = 1; n < 100; ++n) {
        const std::string candidate =
            name + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
        std::error_code ec;
        // symlink_status: a link left aside before is there even when it leads nowhere.
        if (fs::exists(fs::symlink_status(m_folder / candidate, ec))) continue;
        fs::rename(m_folder / name, m_folder / candidate, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        kept_as = candidate;
        return true;
    }
    why = "99 files are kept aside already";
    return false;
}

bool folder_storage::write(const std::string& name, const std::string& text, std::string& why) {
    const fs::path path = m_folder / name;
    const fs::path temp = m_folder / (name + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !out.flush()) {
            why = "cannot write " + temp.string();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
#ifndef _WIN32
    // The text reaches the disk before the rename makes it the file, so a power cut cannot
    // leave a renamed but empty file.
    if (int fd = ::open(temp.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool folder_storage::remove(const std::string& name, std::string& why) {
    std::error_code ec;
    fs::remove(m_folder / name, ec);
    if (!ec) return true;
    why = "cannot remove " + (m_folder / name).string() + ": " + ec.message();
    return false;
}

fs::path preference_folder() {
    char* p = SDL_GetPrefPath("kairon", "kairon");
    if (!p) return {};
    fs::path out(p);
    SDL_free(p);
    return out;
}

std::unique_ptr<folder_storage> open_preference_storage(std::ostream& err) {
    const auto folder = preference_folder();
    if (folder.empty()) {
        err << "kairon: no preference folder (" << SDL_GetError()
            << "); settings and progress are not kept\n";
        return nullptr;
    }
    return std::make_unique<folder_storage>(folder);
}

}  // namespace kairon::frontend

namespace kairon::frontend {

std::unique_ptr<folder_storage> open_replay_storage() {
    const auto folder = preference_folder();
    if (folder.empty()) return nullptr;
    std::error_code ec;
    fs::create_directories(folder / "replays", ec);
    if (ec) return nullptr;
    return std::make_unique<folder_storage>(folder / "replays", k_max_replay_bytes);
}

}  // namespace kairon::frontend
