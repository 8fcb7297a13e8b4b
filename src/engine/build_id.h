// The build a recording was made with: the program's version and a hash of every file the
// game's load read (project, scenes, templates, sheets), the files that decide how the game
// plays. Two builds with the same id play a recording the same; a build with another id
// refuses it rather than play it wrong. Pictures and sounds the window reads later are not
// hashed: new art plays the same game.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/asset_source.h"

namespace kairon {

// An asset source that passes every read through and keeps a hash of what it gave.
class hashing_source final : public asset_source {
public:
    explicit hashing_source(const asset_source& inner) : m_inner(inner) {}
    std::optional<std::string> try_read(const std::string& name) const override;
    std::string where(const std::string& name) const override { return m_inner.where(name); }
    // Over the names and bytes read so far, in name order: the same files in any order give
    // the same hash.
    std::uint64_t hash() const;

private:
    const asset_source& m_inner;
    mutable std::map<std::string, std::uint64_t> m_files;  // name → hash of its bytes
};

// 64-bit FNV-1a, continued from `h`: a quick, stable hash (no defence against a forger, and
// none is needed: an id only says which game a recording belongs to).
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull);

// "kairon-VERSION+HASH", HASH in 16 hexadecimal digits.
std::string build_id(std::string_view version, std::uint64_t assets_hash);

}  // namespace kairon
