/*
 * Pictures made in memory go through the PNG and BMP encoders, and an independent reader, zlib or
 * SDL, has to get the same size and pixels back. The PNG check walks the chunks, joins the
 * compressed data and inflates it; it is built only with KAIRON_TEST_ZLIB. The other tests cover
 * the choice of format by file name and the messages of a refused save.
 */
#include "frontend/image_file.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#ifdef KAIRON_TEST_ZLIB
#include <zlib.h>
#endif

namespace kairon::frontend {
namespace {

// Rows run top to bottom, three bytes a pixel with no padding, so pixel (x, y) starts at (y * w +
// x) * 3. The channels differ, so swapped colours or axes show: (1, 0) is 7, 0, 3. Values wrap at
// 256.
rgb_image pattern(int w, int h) {
    rgb_image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.insert(img.pixels.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                                                 static_cast<std::uint8_t>((x + y) * 3)});
    return img;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

TEST(image_file, formats_go_by_extension) {
    EXPECT_EQ(format_for("shot.png"), image_format::png);
    EXPECT_EQ(format_for("/tmp/x.y/Shot.PNG"), image_format::png);
    EXPECT_EQ(format_for("shot.bmp"), image_format::bmp);
    EXPECT_EQ(format_for("shot.jpg"), image_format::unknown);
    // The dot belongs to a directory, so the file has no extension.
    EXPECT_EQ(format_for("/tmp/dir.png/shot"), image_format::unknown);
}

#ifdef KAIRON_TEST_ZLIB
// Read back with zlib: chunk CRCs, the deflate stream and its Adler-32, every pixel.
TEST(image_file, png_reads_back_with_zlib) {
    // 300x100 gives 901 * 100 = 90100 bytes, and a stored block holds at most 65535.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{300, 100}}) {  // the second needs several stored blocks
        const rgb_image img = pattern(w, h);
        const auto png = encode_png(img);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
        std::vector<std::uint8_t> idat;
        std::size_t at = 8;
        bool ended = false;
        // Length, type and CRC take 12 bytes, the whole of an empty chunk.
        while (at + 12 <= png.size()) {
            const std::uint32_t len = be32(&png[at]);
            const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
            // Stops the test before a wrong length makes the reads below run past the end.
            ASSERT_LE(at + 12 + len, png.size());
            // The CRC covers type and data, not the length.
            const uLong crc = crc32(0L, &png[at + 4], 4 + len);
            EXPECT_EQ(crc, be32(&png[at + 8 + len])) << type;
            if (type == "IHDR") {
                EXPECT_EQ(be32(&png[at + 8]), static_cast<std::uint32_t>(w));
                EXPECT_EQ(be32(&png[at + 12]), static_cast<std::uint32_t>(h));
            }
            if (type == "IDAT") idat.insert(idat.end(), &png[at + 8], &png[at + 8 + len]);
            if (type == "IEND") ended = true;
            at += 12 + len;
        }
        EXPECT_TRUE(ended);
        // Each row has a filter byte in front: 3x2 needs (9 + 1) * 2 = 20 bytes.
        std::vector<std::uint8_t> raw(static_cast<std::size_t>((w * 3 + 1) * h));
        uLongf raw_len = raw.size();
        ASSERT_EQ(uncompress(raw.data(), &raw_len, idat.data(), idat.size()), Z_OK);
        ASSERT_EQ(raw_len, raw.size());
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = &raw[static_cast<std::size_t>(y * (w * 3 + 1))];
            // Filter 0 leaves the row's bytes unchanged, so they compare directly.
            EXPECT_EQ(row[0], 0);
            EXPECT_EQ(std::memcmp(row + 1, &img.pixels[static_cast<std::size_t>(y * w * 3)], static_cast<std::size_t>(w * 3)), 0) << y;
        }
    }
}
#endif

TEST(image_file, bmp_reads_back_with_sdl) {
    const rgb_image img = pattern(5, 3);  // 15-byte rows pad to 16
    const auto bmp = encode_bmp(img);
    SDL_Surface* s = SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    // RGB24 has the byte order of the pattern, whatever format the loader chose.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(rgb->w, 5);
    ASSERT_EQ(rgb->h, 3);
    // Row by row, because the surface's pitch may exceed 15.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch, &img.pixels[static_cast<std::size_t>(y * 15)], 15), 0)
            << y;
    SDL_FreeSurface(rgb);
}

TEST(image_file, save_refuses_what_it_cannot_write) {
    std::string why;
    EXPECT_FALSE(save_image("/tmp/shot.gif", pattern(2, 2), why));
    EXPECT_NE(why.find(".png or a .bmp"), std::string::npos);
    EXPECT_FALSE(save_image("/nonexistent-dir/shot.png", pattern(2, 2), why));
    EXPECT_NE(why.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace kairon::frontend
