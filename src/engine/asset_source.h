// Where the game's files come from: a name in, the bytes out. Names are relative, with '/'
// between folders ("scenes/title.json"). The game never lists a folder: every file it reads is
// named by project.json or by another file, so a source only has to read (inside an APK there
// is nothing else). A failure is one line, `WHERE:/: message` (load_error).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kairon {

class asset_source {
public:
    virtual ~asset_source() = default;

    // The bytes of `name`, or nothing when there is no such file; any other failure throws
    // load_error naming the file.
    virtual std::optional<std::string> try_read(const std::string& name) const = 0;
    // How errors name the file (for plain files, its path).
    virtual std::string where(const std::string& name) const = 0;

    // try_read, with a missing file as the line `WHERE:/: no such file`.
    std::string read(const std::string& name) const;
};

// Plain files under a folder: the headless program, the tools and the tests.
class file_source final : public asset_source {
public:
    explicit file_source(std::string dir) : m_dir(std::move(dir)) {}
    std::optional<std::string> try_read(const std::string& name) const override;
    std::string where(const std::string& name) const override { return m_dir + "/" + name; }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};

// The most a plain file may hold. Scenes, templates and settings are tens of kilobytes; an
// input script records about 13 MB an hour of play. A file past its cap is refused before it
// is read, so a huge file (or a device that never ends) cannot take the memory.
constexpr std::size_t k_max_asset_bytes = 16u << 20;
constexpr std::size_t k_max_script_bytes = 64u << 20;
// A music track (a tracker module of tens of kilobytes) is at most 1 MB.
constexpr std::size_t k_max_music_bytes = 1u << 20;

// The cap of an asset by its kind, the same whichever source reads it: music/ holds at most
// k_max_music_bytes a file; every other asset (scenes, templates, sheets and their images,
// fonts) k_max_asset_bytes.
std::size_t asset_cap(std::string_view name);

// The reason a file past `max_bytes` is refused, the same for a folder and a package.
std::string larger_than(std::size_t max_bytes);

// One plain file by its path, read the same way for every caller, so each way a file system
// can fail is one clear reason: no such file (`missing`), or `failed` with `why` ("is a
// folder, not a file", "is not a plain file", "is larger than 16 MB", "cannot read the file
// (Permission denied)", a name too long, a loop of symbolic links). Nothing but a regular
// file is read: a device, a pipe or a socket is refused before a byte is taken.
struct plain_file {
    enum class outcome { read, missing, failed } status = outcome::read;
    std::string bytes;
    std::string why;
};
plain_file read_plain(const std::string& path, std::size_t max_bytes);

// The same for a file the command line or a folder of assets names: its bytes, or nothing
// when there is no such file; any other failure throws load_error naming the path.
std::optional<std::string> read_plain_file(const std::string& path,
                                           std::size_t max_bytes = k_max_asset_bytes);

// A name a source may be asked for: relative, folders split by '/', no empty, "." or ".."
// part, no hidden file, no backslash or control character. Anything else could reach outside
// the assets, or name one file two ways.
bool asset_name_ok(std::string_view name);

}  // namespace kairon
