/*
 * Fingerprints the files read through a source and formats the result as a build id. The hash
 * covers just what has been read when it is asked for, so it belongs after loading.
 */
#include "engine/build_id.h"

#include <cstdio>

namespace kairon {

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::optional<std::string> hashing_source::try_read(const std::string& name) const {
    std::optional<std::string> bytes = m_inner.try_read(name);
    // A failed read leaves no entry, and reading a name again replaces its entry.
    if (bytes) m_files[name] = fnv1a(*bytes);
    return bytes;
}

std::uint64_t hashing_source::hash() const {
    std::uint64_t h = fnv1a("kairon assets");
    for (const auto& [name, bytes_hash] : m_files) {
        // The name's end is marked, so "ab"+"c" never hashes as "a"+"bc".
        h = fnv1a(name, h);
        // The explicit length keeps the null byte; "\0" alone would give an empty view.
        h = fnv1a(std::string_view("\0", 1), h);
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx",
                      static_cast<unsigned long long>(bytes_hash));
        h = fnv1a(digits, h);
    }
    return h;
}

// Version "1.2" with hash 0xff gives "kairon-1.2+00000000000000ff".
std::string build_id(std::string_view version, std::uint64_t assets_hash) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(assets_hash));
    return "kairon-" + std::string(version) + "+" + digits;
}

}  // namespace kairon
