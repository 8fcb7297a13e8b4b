// Where the game's files come from: a name in, the bytes out. Names are relative, with '/'
// between folders ("scenes/title.json"). The game never lists a folder: every file it reads is
// named by project.json or by another file, so a source only has to read (inside an APK there
// is nothing else). A failure is one line, `WHERE:/: message` (load_error).
#pragma once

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

// One plain file by its path (a file the command line names): its bytes, or nothing when
// there is no such file; any other failure throws load_error naming the path.
std::optional<std::string> read_plain_file(const std::string& path);

// A name a source may be asked for: relative, folders split by '/', no empty, "." or ".."
// part, no hidden file, no backslash or control character. Anything else could reach outside
// the assets, or name one file two ways.
bool asset_name_ok(std::string_view name);

}  // namespace kairon
