/*
 * Turns arbitrary bytes into one printable line of bounded length. The text is walked one UTF-8
 * sequence at a time, each copied or escaped. Only the escaped result is measured and cut, so
 * escapes count towards the limit.
 */
#include "engine/error_text.h"

#include <cstdint>
#include <cstdio>

namespace kairon {
namespace {

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xe  ? 3
                          : (c >> 3) == 0x1e ? 4
                                             : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // The mask keeps the lead byte's payload bits: for n = 2 it is 0x1f, so c3 a9 gives 3, then (3
    // << 6) | 0x29 = 0xe9.
    std::uint32_t cp = n == 1 ? c : c & (0x7fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc >> 6) != 0x2) return 0;
        cp = (cp << 6) | (cc & 0x3fu);
    }
    // A value that fits a shorter form, such as c0 80 for 0, is refused, as are surrogates and
    // values past 0x10ffff.
    const bool overlong =
        (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

}  // namespace

std::string one_line(std::string_view text, std::size_t max_bytes) {
    std::string out;
    out.reserve(text.size() < max_bytes ? text.size() : max_bytes);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t n = utf8_length(text, i);
        if (n == 1 && c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
        } else if (n > 1) {
            out.append(text.substr(i, n));
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
        // A bad byte is escaped alone, so a valid character right after it is still found.
        i += n > 0 ? n : 1;
    }
    if (out.size() <= max_bytes || max_bytes < 16) return out;
    // Keep the start (where it happened) and the end (what is wrong), cut on whole characters.
    std::size_t head = (max_bytes - 3) / 2;
    // With a limit of 480, head is 238 and the tail keeps 239 bytes; the loops below only shorten
    // them.
    std::size_t tail = out.size() - (max_bytes - 3 - head);
    while (head > 0 && continuation(out[head])) --head;
    while (tail < out.size() && continuation(out[tail])) ++tail;
    return out.substr(0, head) + "..." + out.substr(tail);
}

}  // namespace kairon
