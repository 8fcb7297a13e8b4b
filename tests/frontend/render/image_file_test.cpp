/*
 * Checks that saved pictures hold the pixels they were given, with SDL and SDL_image as
 * independent readers. A generated pattern is written as PNG to a file or encoded as BMP in
 * memory, decoded, converted to RGB24 and compared row by row with the source. The format is
 * chosen from the path's extension, and a save that fails must return false and leave a reason in
 * the caller's string.
 */
#include "frontend/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace kairon::frontend {
namespace {

// Rows are packed with no padding, three bytes a pixel. Each channel follows a different mix of x
// and y, so swapped channels or axes show up. Values wrap at 256: x = 37 gives 259, stored as 3.
rgb_image pattern(int w, int h) {
    rgb_image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.insert(img.pixels.end(),
                              {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 13),
                               static_cast<std::uint8_t>((x + y) * 3)});
    return img;
}

TEST(image_file, formats_go_by_extension) {
    EXPECT_EQ(format_for("shot.png"), image_format::png);
    EXPECT_EQ(format_for("/tmp/x.y/Shot.PNG"), image_format::png);
    EXPECT_EQ(format_for("shot.bmp"), image_format::bmp);
    EXPECT_EQ(format_for("shot.jpg"), image_format::unknown);
    // Only a dot in the last path component counts, and case does not matter.
    EXPECT_EQ(format_for("/tmp/dir.png/shot"), image_format::unknown);
}

// Compressed, and every pixel reads back.
TEST(image_file, png_reads_back_with_sdl_image) {
    const std::string path = testing::TempDir() + "kairon-png-test.png";
    for (auto [w, h] : {std::pair{3, 2}, std::pair{300, 100}}) {
        rgb_image img = pattern(w, h);
        std::string why;
        ASSERT_TRUE(save_image(path, img, why)) << why;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgb, nullptr);
        ASSERT_EQ(rgb->w, w);
        ASSERT_EQ(rgb->h, h);
        // Rows are compared singly because the surface's pitch may exceed w * 3, while the source
        // is packed: at width 3, its row 1 starts at byte 9.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch,
                                  &img.pixels[static_cast<std::size_t>(y * w * 3)],
                                  static_cast<std::size_t>(w * 3)),
                      0)
                << y;
        SDL_FreeSurface(rgb);
    }
    // A flat picture packs far below its raw size.
    rgb_image flat{640, 360, std::vector<std::uint8_t>(640 * 360 * 3, 90)};
    std::string why;
    ASSERT_TRUE(save_image(path, flat, why)) << why;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 0, SEEK_END);
    // The raw size is 691,200 bytes, so the file must stay under 13,824.
    EXPECT_LT(std::ftell(f), 640 * 360 * 3 / 50);
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(image_file, bmp_reads_back_with_sdl) {
    const rgb_image img = pattern(5, 3);  // 15-byte rows pad to 16
    const auto bmp = encode_bmp(img);
    // The final 1 makes SDL close the stream, but the bytes still belong to bmp, which must
    // outlive the load.
    SDL_Surface* s =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bmp.data(), static_cast<int>(bmp.size())), 1);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(rgb->w, 5);
    ASSERT_EQ(rgb->h, 3);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(rgb->pixels) + y * rgb->pitch,
                              &img.pixels[static_cast<std::size_t>(y * 15)], 15),
                  0)
            << y;
    SDL_FreeSurface(rgb);
}

TEST(image_file, save_refuses_what_it_cannot_write) {
    std::string why;
    EXPECT_FALSE(save_image("/tmp/shot.gif", pattern(2, 2), why));
    EXPECT_NE(why.find(".png or a .bmp"), std::string::npos);
    // The extension is valid here, so the refusal comes from the missing directory, and the new
    // reason must replace the earlier one.
    EXPECT_FALSE(save_image("/nonexistent-dir/shot.png", pattern(2, 2), why));
    EXPECT_NE(why.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace kairon::frontend
