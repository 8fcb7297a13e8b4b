/*
 * Reading goes through layers: read_plain turns each outcome into a status, read_plain_file turns
 * a failure into load_error and a missing file into nothing, and asset_source::read makes a
 * missing file an error too. file_source picks the size cap from the asset's name on the way down.
 * asset_name_ok is a separate test of the name's text and does not touch the disk.
 */
#include "engine/asset_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/json_reader.h"

namespace kairon {

std::string asset_source::read(const std::string& name) const {
    auto bytes = try_read(name);
    if (!bytes) throw load_error(where(name), "", "no such file");
    return std::move(*bytes);
}

std::optional<std::string> file_source::try_read(const std::string& name) const {
    return read_plain_file(where(name), asset_cap(name));
}

std::size_t asset_cap(std::string_view name) {
    return name.starts_with("music/") ? k_max_music_bytes : k_max_asset_bytes;
}

std::string larger_than(std::size_t max_bytes) {
    // Whole units, rounded down: 16u << 20 reads "16 MB" and 512u << 10 reads "512 KB".
    const std::string size = max_bytes >= (1u << 20) ? std::to_string(max_bytes >> 20) + " MB"
                                                     : std::to_string(max_bytes >> 10) + " KB";
    return "is larger than " + size + ", the most such a file may hold";
}

plain_file read_plain(const std::string& path, std::size_t max_bytes) {
    plain_file r;
    const auto fail = [&](std::string why) {
        r.status = plain_file::outcome::failed;
        r.why = std::move(why);
        r.bytes.clear();
        return r;
    };
    // Not blocking: a named pipe must not stall the open; nothing but a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // ENOTDIR means that a folder in the path is really a file, so nothing can exist under it
        // and it counts as missing.
        if (e == ENOENT || e == ENOTDIR) {
            r.status = plain_file::outcome::missing;
            return r;
        }
        if (e == ENAMETOOLONG) return fail("the name is too long for the file system");
        if (e == ELOOP) return fail("cannot read the file (a loop of symbolic links)");
        return fail(std::string("cannot read the file (") + std::strerror(e) + ")");
    }
    // Closes the descriptor on every return below, failures included.
    struct closer {
        int fd;
        ~closer() { ::close(fd); }
    } closing{fd};
    struct stat st {};
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return fail("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail("is not a plain file (a device, a pipe or a socket)");
    const std::string too_big = larger_than(max_bytes);
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return fail(too_big);
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot read the file (") + std::strerror(errno) + ")");
        if (n == 0) break;
        // Tested before appending, so the buffer never holds more than max_bytes; fail() then
        // drops what was already read.
        if (r.bytes.size() + static_cast<std::size_t>(n) > max_bytes)
            return fail(too_big);  // it grew
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

std::optional<std::string> read_plain_file(const std::string& path, std::size_t max_bytes) {
    plain_file r = read_plain(path, max_bytes);
    if (r.status == plain_file::outcome::missing) return std::nullopt;
    if (r.status == plain_file::outcome::failed) throw load_error(path, "", r.why);
    return std::move(r.bytes);
}

bool asset_name_ok(std::string_view name) {
    if (name.empty()) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty part catches a leading, doubled or trailing slash: "/a" fails on its first
        // part, "a//b" on its second and "a/" on its last.
        if (part.empty() || part.front() == '.') return false;  // also "." and ".."
        for (char c : part)
            if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace kairon
