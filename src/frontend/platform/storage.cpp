#include "frontend/platform/storage.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kairon::frontend {
namespace fs = std::filesystem;

std::optional<std::string> folder_storage::read(const std::string& name, std::string& why) {
    const fs::path path = m_folder / name;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status)) {
        why = "not a file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    if (ec || size > m_max_bytes) {
        why = ec ? ec.message() : "larger than " + std::to_string(m_max_bytes / 1024) + " KB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        if (size == 0 && in) return std::string();
        why = "cannot be read";
        return std::nullopt;
    }
    return text.str();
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
