/*
 * Turns an RGB picture into a file, with the path's extension choosing the encoder. For PNG,
 * SDL_image writes the file itself from a surface laid over the pixels; for BMP, the whole file is
 * built in memory and then written through a stream. Failures return false with a message that
 * starts with the path, and success leaves the error string untouched.
 */
#include "frontend/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace kairon::frontend {
namespace {

// Low byte first whatever the machine's own order, as BMP needs: 0x1234 goes out as 34 12.
void put16le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16le(out, v & 0xffff);
    put16le(out, v >> 16);
}

}  // namespace

image_format format_for(const std::string& path) {
    const auto dot = path.find_last_of('.');
    // A slash after the last dot means the dot belongs to a directory: "shots.d/one" has no
    // extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return image_format::unknown;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "png") return image_format::png;
    if (ext == "bmp") return image_format::bmp;
    return image_format::unknown;
}

std::vector<std::uint8_t> encode_bmp(const rgb_image& img) {
    // Adding 3 and clearing the low two bits rounds up to a multiple of 4: width 5 gives 15 bytes,
    // 18 before masking, so 16.
    const std::uint32_t row =
        (static_cast<std::uint32_t>(img.width) * 3 + 3) & ~3u;  // rows pad to 4 bytes
    const std::uint32_t data = row * static_cast<std::uint32_t>(img.height);
    std::vector<std::uint8_t> out{'B', 'M'};
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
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
    // The last row goes first, to match the positive height, and each pixel is swapped from RGB to
    // BGR.
    for (int y = img.height - 1; y >= 0; --y) {
        const auto* p = img.pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) * 3;
        for (int x = 0; x < img.width; ++x, p += 3) out.insert(out.end(), {p[2], p[1], p[0]});
        for (std::uint32_t pad = static_cast<std::uint32_t>(img.width) * 3; pad < row; ++pad)
            out.push_back(0);
    }
    return out;
}

bool save_image(const std::string& path, const rgb_image& image, std::string& error) {
    std::vector<std::uint8_t> bytes;
    switch (format_for(path)) {
        case image_format::png: {
            // SDL gets a bare pointer and trusts the dimensions, so the buffer must match them
            // exactly before it is wrapped.
            if (image.width <= 0 || image.height <= 0 ||
                image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
                error = path + ": no picture to write";
                return false;
            }
            // The surface borrows the pixels without copying them, so `image` must outlive it; the
            // cast only satisfies SDL's non-const parameter.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24,
                image.width * 3, SDL_PIXELFORMAT_RGB24);
            const bool saved = s && IMG_SavePNG(s, path.c_str()) == 0;
            SDL_FreeSurface(s);
            if (!saved) error = path + ": cannot write the file (" + SDL_GetError() + ")";
            return saved;
        }
        case image_format::bmp:
            bytes = encode_bmp(image);
            break;
        case image_format::unknown:
            error = path + ": a screenshot is a .png or a .bmp file";
            return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = path + ": cannot write the file";
        return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late failure such as a full disk shows in the
    // check below.
    f.close();
    if (!f) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace kairon::frontend
