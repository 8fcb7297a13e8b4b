// Screenshots as files: compressed PNG (written by SDL2_image) or 24-bit BMP, chosen by the
// file's extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kairon::frontend {

// 8-bit red, green, blue per pixel, rows from the top.
struct rgb_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 3
};

enum class image_format { png, bmp, unknown };

// By extension, ignoring case: .png or .bmp.
image_format format_for(const std::string& path);

std::vector<std::uint8_t> encode_bmp(const rgb_image& image);

// Writes the image in the format its path names; false with a reason when it cannot.
bool save_image(const std::string& path, const rgb_image& image, std::string& error);

}  // namespace kairon::frontend
