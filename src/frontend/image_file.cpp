/*
 * Encodes an RGB image as PNG or BMP in memory, then writes the bytes out in one go. save_image
 * chooses the encoder by the path's extension. The PNG side needs no compression library: it wraps
 * the pixels in stored deflate blocks and computes both checksums itself, so the file is slightly
 * larger than the raw pixels. Both encoders expect tightly packed rows, top row first, three bytes
 * a pixel with red first, and so width * height * 3 bytes in all.
 */
#include "frontend/image_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace kairon::frontend {
namespace {

// PNG chunk fields and the zlib checksum are big-endian; BMP fields and deflate's stored lengths
// are little-endian, hence the two families of helpers.
void put32be(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void put16le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first: 0x12345678 goes out as 78 56 34 12.
void put32le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16le(out, v & 0xffff);
    put16le(out, v >> 16);
}

const std::array<std::uint32_t, 256>& crc_table() {
    // Built on the first call and shared from then on; C++ makes the initialisation of a local
    // static happen once, even with several threads.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step for each bit of the index, lowest bit first, with the polynomial in its
            // bit-reversed form to match.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) c = crc_table()[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data, which is why `start` is taken after the length is written. Empty
// data is fine: IEND gets length 0 and a checksum of its four type bytes.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

image_format format_for(const std::string& path) {
    const auto dot = path.find_last_of('.');
    // A dot that belongs to a directory is no extension: in "shots.v2/frame" a slash follows the
    // last dot, so the format is unknown.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return image_format::unknown;
    std::string ext = path.substr(dot + 1);
    // tolower is undefined for negative values, so each character goes through unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") return image_format::png;
    if (ext == "bmp") return image_format::bmp;
    return image_format::unknown;
}

std::vector<std::uint8_t> encode_png(const rgb_image& img) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32be(header, static_cast<std::uint32_t>(img.width));
    put32be(header, static_cast<std::uint32_t>(img.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, truecolour, deflate, no filter, no interlace
    chunk(out, "IHDR", header);

    // The raw stream: each row behind a filter byte of 0 (none).
    const std::size_t row = static_cast<std::size_t>(img.width) * 3;
    std::vector<std::uint8_t> raw;
    // One extra byte a row for the filter: a 2x2 image has rows of 6 bytes and a raw stream of 14.
    raw.reserve((row + 1) * static_cast<std::size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        raw.push_back(0);
        const auto* p = img.pixels.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), p, p + row);
    }

    // zlib: header, stored blocks of at most 65535 bytes, Adler-32 of the raw stream.
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once, so even an empty raw stream gets the final block that deflate
    // requires. A stream of 70000 bytes becomes blocks of 65535 and 4465, the second marked last.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // The lowest bit marks the final block and the next two, zero, mean stored. The rest of
        // the byte is padding, as stored data starts on a byte boundary.
        z.push_back(last ? 1 : 0);
        put16le(z, static_cast<std::uint32_t>(n));
        // Deflate repeats the length with its bits inverted as a check: 4465 is 0x1171, so 0xEE8E
        // follows.
        put16le(z, static_cast<std::uint32_t>(~n & 0xffff));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Summed over the raw stream, not over the block headers in `z`. Reducing at each step keeps
    // both sums below 65521, so they fit the two halves of the word.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> encode_bmp(const rgb_image& img) {
    // Width 5 takes 15 bytes, and (15 + 3) & ~3 gives 16, so each row ends in one zero byte.
    const std::uint32_t row = (static_cast<std::uint32_t>(img.width) * 3 + 3) & ~3u;  // rows pad to 4 bytes
    const std::uint32_t data = row * static_cast<std::uint32_t>(img.height);
    std::vector<std::uint8_t> out{'B', 'M'};
    // The pixels start at byte 54: a 14-byte file header and a 40-byte info header.
    put32le(out, 54 + data);
    put32le(out, 0);
    put32le(out, 54);
    put32le(out, 40);
    put32le(out, static_cast<std::uint32_t>(img.width));
    put32le(out, static_cast<std::uint32_t>(img.height));  // positive: rows from the bottom
    put16le(out, 1);
    put16le(out, 24);
    put32le(out, 0);  // no compression
    put32le(out, data);
    put32le(out, 2835);  // 72 dpi
    put32le(out, 2835);
    put32le(out, 0);
    put32le(out, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        const auto* p = img.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) * 3;
        // BMP stores blue first, so each pixel's bytes are reversed.
        for (int x = 0; x < img.width; ++x, p += 3) out.insert(out.end(), {p[2], p[1], p[0]});
        for (std::uint32_t pad = static_cast<std::uint32_t>(img.width) * 3; pad < row; ++pad) out.push_back(0);
    }
    return out;
}

bool save_image(const std::string& path, const rgb_image& image, std::string& error) {
    std::vector<std::uint8_t> bytes;
    switch (format_for(path)) {
        case image_format::png: bytes = encode_png(image); break;
        case image_format::bmp: bytes = encode_bmp(image); break;
        // Returns before the file is opened, so a file already at that path is left as it was.
        case image_format::unknown: error = path + ": a screenshot is a .png or a .bmp file"; return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = path + ": cannot write the file";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails late, as on a full disk, shows
    // in the stream's state only after this.
    f.close();
    if (!f) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace kairon::frontend
