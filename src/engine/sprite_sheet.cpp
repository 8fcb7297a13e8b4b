/*
 * Turns a sheet's JSON into a checked sprite_sheet and works out which frame shows at a given
 * time. Parsing goes image, frames, tags, in that order, since frames are checked against the
 * image's size and tags against the number of frames. A failed check calls fail() on the node at
 * fault, and the code after it counts on fail() not returning. frame_at() does no range checks of
 * its own: it relies on the parser for tags that lie within the frames and durations above 0.
 */
#include "engine/sprite_sheet.h"

#include <cmath>
#include <cstdint>
#include <set>

namespace kairon {
namespace {

// Rejects values below 0 here, so callers have just the upper limits left to test.
int non_negative(const node& n) {
    const std::int32_t v = n.int32();
    if (v < 0) n.fail("expected a whole number, 0 or more");
    return v;
}

}  // namespace

// The result points into `tags`, so it is good while the sheet lives and its tags stay unchanged.
const sheet_tag* sprite_sheet::tag(std::string_view wanted) const {
    for (const auto& t : tags)
        if (t.name == wanted) return &t;
    return nullptr;
}

// Returns a copy, because the tag made up for an untagged sheet is stored nowhere.
std::optional<sheet_tag> sprite_sheet::default_tag() const {
    if (const sheet_tag* t = tag("default")) return *t;
    // An empty sheet stops here too: below, its last frame would come out as -1.
    if (!tags.empty() || frames.empty()) return std::nullopt;
    return sheet_tag{"default", 0, static_cast<int>(frames.size()) - 1, tag_direction::forward};
}

// `width` and `height` are written only on success.
bool png_size(std::string_view bytes, int& width, int& height) {
    // The signature takes 8 bytes, the first chunk's length and type 4 each, then width and height
    // 4 each: 24 in all.
    if (bytes.size() < 24) return false;
    // Read as unsigned, so that a byte such as 0x89 compares and shifts as 137 and not as a
    // negative number.
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != signature[i]) return false;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return false;
    // PNG stores numbers high byte first: 00 00 03 20 is 3 * 256 + 32 = 800.
    auto be32 = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
               (std::uint32_t{h[at + 2]} << 8) | h[at + 3];
    };
    const std::uint32_t w = be32(16), hh = be32(20);
    if (w == 0 || hh == 0 || w > 0x7fffffffu || hh > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(hh);
    return true;
}

std::string sheet_image_problem(int width, int height) {
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass.
    const auto w = static_cast<std::uint64_t>(width), h = static_cast<std::uint64_t>(height);
    // The side and area limits are separate: 4096x1024 is just allowed, while 4096x1025 has
    // fitting sides but too many pixels.
    if (w <= k_max_sheet_side && h <= k_max_sheet_side && w * h <= k_max_sheet_pixels) return {};
    return std::to_string(width) + "x" + std::to_string(height) +
           " pixels, more than a sheet may hold (at most " + std::to_string(k_max_sheet_side) +
           " a side and " + std::to_string(k_max_sheet_pixels) +
           " pixels in all, what a phone's GPU takes)";
}

sprite_sheet parse_sprite_sheet(const json_document& j, const std::string& file,
                                const std::string& name, const asset_source& source) {
    const node root(j, file);
    root.expect_object();
    sprite_sheet s;
    s.name = name;
    s.file = file;

    const node meta = root.at("meta");
    meta.expect_object();
    const node image = meta.at("image");
    const std::string image_name = image.string();
    if (image_name.empty() || image_name.front() == '.' ||
        image_name.find_first_of("/\\") != std::string::npos)
        image.fail("the image is a file beside the sheet, named without folders");
    // The image name is relative to the sheet's folder: "sprites/a.json" with "a.png" gives
    // "sprites/a.png". A sheet name without a slash leaves the image name as it is.
    const auto slash = name.rfind('/');
    s.image = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + image_name;
    s.image_file = source.where(s.image);
    const std::optional<std::string> png = source.try_read(s.image);
    if (!png) image.fail("no image file " + image_name + " beside the sheet");
    if (!png_size(*png, s.width, s.height)) image.fail(image_name + " is not a PNG image");
    if (const std::string too_big = sheet_image_problem(s.width, s.height); !too_big.empty())
        image.fail(image_name + " is " + too_big);
    // The size is optional, but one that disagrees with the PNG means the two files do not belong
    // together.
    if (meta.has("size")) {
        const node size = meta.at("size");
        const int w = non_negative(size.at("w")), h = non_negative(size.at("h"));
        if (w != s.width || h != s.height)
            size.fail("the sheet says " + std::to_string(w) + "x" + std::to_string(h) + " but " +
                      image_name + " is " + std::to_string(s.width) + "x" +
                      std::to_string(s.height));
    }

    const node frames = root.at("frames");
    // Tested before expect_array() so that the error can say how to export the sheet.
    if (frames.is_object())
        frames.fail("\"frames\" is an array here (export the sheet with frames as an array)");
    frames.expect_array();
    if (frames.size() == 0) frames.fail("a sheet needs at least one frame");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const node f = frames.at(i);
        f.expect_object();
        const node r = f.at("frame");
        r.expect_object();
        sheet_frame out;
        out.x = non_negative(r.at("x"));
        out.y = non_negative(r.at("y"));
        out.w = non_negative(r.at("w"));
        out.h = non_negative(r.at("h"));
        if (out.w == 0 || out.h == 0) r.fail("a frame is at least one pixel wide and tall");
        // In 64 bits: two int32 near their top would wrap to a sum inside the image.
        if (std::int64_t{out.x} + out.w > s.width || std::int64_t{out.y} + out.h > s.height)
            r.fail("the frame runs out of the " + std::to_string(s.width) + "x" +
                   std::to_string(s.height) + " image");
        // Without a duration the frame keeps sheet_frame's default of 0.1 seconds.
        if (f.has("duration")) {
            const node d = f.at("duration");
            const float ms = d.number();
            // Written as a negated test so that NaN fails too. Positive durations also keep the
            // total that frame_at() divides by above 0.
            if (!(ms > 0)) d.fail("a frame's duration is above 0 milliseconds");
            out.duration = ms / 1000.0;
        }
        s.frames.push_back(out);
    }

    if (meta.has("frameTags")) {
        const node tags = meta.at("frameTags");
        tags.expect_array();
        std::set<std::string> seen;
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const node t = tags.at(i);
            t.expect_object();
            sheet_tag out;
            out.name = t.at("name").string();
            // tag() returns the first match, so a second tag of the same name could not be
            // reached.
            if (!seen.insert(out.name).second)
                t.at("name").fail("tag \"" + out.name + "\" is named twice");
            out.from = non_negative(t.at("from"));
            out.to = non_negative(t.at("to"));
            const int last = static_cast<int>(s.frames.size()) - 1;
            if (out.from > last)
                t.at("from").fail("no frame " + std::to_string(out.from) + " (the sheet has " +
                                  std::to_string(last + 1) + ")");
            if (out.to > last)
                t.at("to").fail("no frame " + std::to_string(out.to) + " (the sheet has " +
                                std::to_string(last + 1) + ")");
            // Both ends are inclusive, so equal ones are a valid tag of one frame.
            if (out.to < out.from) t.at("to").fail("a tag ends at or after its first frame");
            const std::string dir = t.string("direction", "forward");
            if (dir == "forward")
                out.direction = tag_direction::forward;
            else if (dir == "reverse")
                out.direction = tag_direction::reverse;
            else if (dir == "pingpong")
                out.direction = tag_direction::pingpong;
            else
                t.at("direction")
                    .fail("unknown direction \"" + dir + "\" (forward, reverse, pingpong)");
            s.tags.push_back(std::move(out));
        }
    }
    return s;
}

int frame_at(const sprite_sheet& sheet, const sheet_tag& tag, double seconds, bool loop) {
    const int count = tag.to - tag.from + 1;
    if (count <= 1 || sheet.frames.empty()) return tag.from;
    // The order the frames play in, as offsets from the tag's first.
    const int steps = tag.direction == tag_direction::pingpong ? 2 * count - 2 : count;
    auto frame_of = [&](int step) {
        switch (tag.direction) {
            case tag_direction::forward:
                return tag.from + step;
            case tag_direction::reverse:
                return tag.to - step;
            case tag_direction::pingpong:
                return step < count ? tag.from + step : tag.to - (step - count + 1);
        }
        return tag.from;
    };
    double total = 0;
    for (int i = 0; i < steps; ++i)
        total += sheet.frames[static_cast<std::size_t>(frame_of(i))].duration;
    // Zero, negative, NaN and infinite times show the first step; fmod of an infinite time would
    // give NaN.
    if (!(seconds > 0) || !std::isfinite(seconds)) return frame_of(0);
    double t = seconds;
    if (loop) {
        // With three frames of 0.1 s, 0.75 s becomes 0.15 s, which falls in the second step.
        t = std::fmod(t, total);
    } else if (t >= total) {
        // Played through: the last frame holds (a ping-pong ends where it began).
        return frame_of(steps - 1);
    }
    for (int i = 0; i < steps; ++i) {
        t -= sheet.frames[static_cast<std::size_t>(frame_of(i))].duration;
        // A time exactly on a boundary belongs to the next step.
        if (t < 0) return frame_of(i);
    }
    // Reached when rounding in the subtractions leaves t at or just above 0 after the last step.
    return frame_of(steps - 1);
}

}  // namespace kairon
