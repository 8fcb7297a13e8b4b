#include "engine/asset_source.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/json_reader.h"

namespace kairon {

std::string asset_source::read(const std::string& name) const {
    auto bytes = try_read(name);
    if (!bytes) throw load_error(where(name), "", "no such file");
    return std::move(*bytes);
}

std::optional<std::string> file_source::try_read(const std::string& name) const {
    return read_plain_file(where(name));
}

std::optional<std::string> read_plain_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw load_error(path, "",
                         std::string("cannot read the file (") + std::strerror(errno) + ")");
    }
    std::string out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    const int e = errno;
    std::fclose(f);
    if (failed)
        throw load_error(path, "", std::string("cannot read the file (") + std::strerror(e) + ")");
    return out;
}

bool asset_name_ok(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part.front() == '.') return false;  // also "." and ".."
        for (char c : part)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace kairon
