// Sprite sheets: a PNG and the JSON that Aseprite, LibreSprite and TexturePacker export with
// "frames" as an array ({"frames": [{"frame": {x, y, w, h}, "duration": ms}, ...], "meta":
// {"image": "NAME.png", "size": {w, h}, "frameTags": [{"name", "from", "to", "direction"}]}}).
// The engine reads and checks the JSON and the PNG's header (its size, to check the frames
// against), never the pixels: the front-end loads those. frame_at() is the one rule for which
// frame shows: the tag of the animator's state, played by the sheet's durations from the time
// the state started, cycling when the state loops and holding its last frame when it does not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_source.h"
#include "engine/json_reader.h"

namespace kairon {

struct sheet_frame {
    int x = 0, y = 0, w = 0, h = 0;  // texels within the image
    double duration = 0.1;           // seconds
};

enum class tag_direction { forward, reverse, pingpong };

struct sheet_tag {
    std::string name;
    int from = 0, to = 0;  // frame indices, inclusive
    tag_direction direction = tag_direction::forward;
};

struct sprite_sheet {
    std::string name;        // as scenes name it: "sprites/NAME.json"
    std::string file;        // the JSON file read, as errors name it
    std::string image;       // the PNG beside it, as the asset source names it ("sprites/NAME.png")
    std::string image_file;  // the same as a path the front-end can open
    int width = 0, height = 0;  // the PNG's size
    std::vector<sheet_frame> frames;
    std::vector<sheet_tag> tags;

    const sheet_tag* tag(std::string_view name) const;
    // The tag an entity without an animator plays: "default", else (no tags at all) every
    // frame in order; nullopt when the sheet has tags but no "default".
    std::optional<sheet_tag> default_tag() const;
};

// Reads a sheet's JSON, `name` within `source` (errors name `file` and a pointer into it); its
// image is looked for beside it in the source and must be a PNG whose header holds the frames.
sprite_sheet parse_sprite_sheet(const json_document& j, const std::string& file,
                                const std::string& name, const asset_source& source);

// What a sheet's image may be, checked from the PNG's header before anything decodes it. A
// phone's GPU takes textures of 4096 pixels a side (the window also asks its renderer for its
// own limit); a sheet is at most 4 M pixels, 16 MB once decoded to 32-bit pixels, and what one
// scene shows at most 64 MB (the window keeps to that). The game's largest sheet is 800x816.
constexpr std::uint32_t k_max_sheet_side = 4096;
constexpr std::uint64_t k_max_sheet_pixels = 4u << 20;
constexpr std::uint64_t k_max_scene_texture_bytes = 64u << 20;

// A PNG's width and height from its header; false when the bytes do not start as a PNG (or
// the header says a side of 0 or past 2^31 - 1, which no PNG may).
bool png_size(std::string_view bytes, int& width, int& height);
// Empty when a sheet's image of that size fits the budget above; else why not.
std::string sheet_image_problem(int width, int height);

// The frame index showing `seconds` into a state that plays `tag`.
int frame_at(const sprite_sheet& sheet, const sheet_tag& tag, double seconds, bool loop);

}  // namespace kairon
