// Sprite sheets: which frame shows as a state plays, and the loader's one-line refusals of
// missing, malformed and mismatched sheets.
#include "engine/sprite_sheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene_loader.h"
#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

// Frames of 0.1, 0.2 and 0.3 s.
sprite_sheet three_frames() {
    sprite_sheet s;
    // Only the durations matter to the rows below. Each row passes its own tag, so the sheet's
    // tags and image size stay unset. Played forward, the frames end at 0.1, 0.3 and 0.6 s.
    s.frames = {{0, 0, 1, 1, 0.1}, {1, 0, 1, 1, 0.2}, {2, 0, 1, 1, 0.3}};
    return s;
}

// Each row asks frame_at for a single moment. The tag gives the range and the order of frames, the
// durations decide how long each one shows, and the loop flag matters once the time runs past the
// last frame.
TEST(sprite_sheet, the_frame_follows_the_time_in_the_state_by_the_sheet_durations) {
    const sprite_sheet s = three_frames();
    // Both ends of a tag are inclusive: 0 to 2 covers all three frames, and 1 to 1 is a tag of one
    // frame.
    const sheet_tag forward{"t", 0, 2, tag_direction::forward};
    const sheet_tag reverse{"t", 0, 2, tag_direction::reverse};
    const sheet_tag pingpong{"t", 0, 2, tag_direction::pingpong};
    const sheet_tag single{"t", 1, 1, tag_direction::forward};
    // Rows point at the four tags above instead of copying them, so the tags have to outlive the
    // table.
    struct row {
        const sheet_tag* tag;
        double seconds;
        bool loop;
        int frame;
    };
    // Forward, 0.35 s is past 0.1 + 0.2 and shows frame 2. Reverse shows frame 2 for 0.3 s, then
    // frame 1 until 0.5 s, so 0.45 s gives frame 1; played once it ends holding frame 0. Pingpong
    // at 0.65 s is past 0.6 and on its way back through frame 1, while 0.85 s is 0.05 s into the
    // next cycle. A time below zero shows the first frame. The times keep off exact frame ends
    // (0.099 and 0.101, not 0.1), where rounding could decide the answer.
    const row rows[] = {
        {&forward, 0, true, 0},     {&forward, 0.099, true, 0},
        {&forward, 0.101, true, 1}, {&forward, 0.35, true, 2},
        {&forward, 0.65, true, 0},   // looped: 0.6 s a cycle
        {&forward, 0.65, false, 2},  // played through: the last frame holds
        {&forward, 50, false, 2},   {&reverse, 0.05, true, 2},
        {&reverse, 0.45, true, 1},  {&reverse, 9, false, 0},
        {&pingpong, 0.35, true, 2}, {&pingpong, 0.65, true, 1},  // 0, 1, 2, 1: a cycle of 0.8 s
        {&pingpong, 0.85, true, 0}, {&single, 3, true, 1},
        {&forward, -1, true, 0},
    };
    // EXPECT lets the remaining rows run after a wrong one. The rows have no names, so the message
    // identifies them by time and mode.
    for (const row& r : rows)
        EXPECT_EQ(frame_at(s, *r.tag, r.seconds, r.loop), r.frame)
            << r.seconds << (r.loop ? " looping" : " once");
}

std::string read_binary(const std::string& path) {
    // Binary mode keeps the platform from translating line endings, which would corrupt a PNG. A
    // file that can't be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 64x16 sheet of four 16x16 frames, tags "a" (0-1) and "b" (2).
const char* const k_sheet = R"({"frames": [
  {"filename": "f 0", "frame": {"x": 0, "y": 0, "w": 16, "h": 16}, "duration": 100, "rotated": false, "trimmed": false},
  {"filename": "f 1", "frame": {"x": 16, "y": 0, "w": 16, "h": 16}, "duration": 100},
  {"filename": "f 2", "frame": {"x": 32, "y": 0, "w": 16, "h": 16}, "duration": 100},
  {"filename": "f 3", "frame": {"x": 48, "y": 0, "w": 16, "h": 16}, "duration": 100}],
 "meta": {"app": "x", "image": "s.png", "size": {"w": 64, "h": 16}, "scale": "1",
          "frameTags": [{"name": "a", "from": 0, "to": 1, "direction": "forward"}, {"name": "b", "from": 2, "to": 2}]}})";
// The states match k_sheet's two tags exactly. The loader refuses a state without a tag as well as
// a tag without a state, so a change to either list has to be made in both.
const char* const k_animated =
    R"({"name": "A", "animator": {"states": {"a": {}, "b": {}}}, "sprite": {"sheet": "sprites/s.json", "size": [2, 2]}})";

// One broken set of assets and the single line it must produce. The texts that replaced() or
// png_claiming() build at run time are std::string; the fixed ones can stay literals. Most rows
// leave out the last member, which is then empty and selects the fighter's picture.
struct sheet_case {
    const char* what;
    std::string sheet;   // sprites/s.json, or empty to leave it out
    std::string entity;  // the one entity of scene a
    const char* error;   // the line after the assets folder
    std::string png;     // sprites/s.png, or empty for the test fighter's own
};

std::string fighter_png() {
    // This picture is 64x16 pixels, the size k_sheet states. A case that touches neither therefore
    // gets past the image checks and fails only where its own change lies.
    return read_binary(std::string(KAIRON_TEST_DATA) + "/assets/sprites/test_fighter.png");
}

// The fighter's PNG with a header that claims another size: only the header is ever read.
std::string png_claiming(std::uint32_t w, std::uint32_t h) {
    std::string png = fighter_png();
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so the width sits at bytes 16 to 19 and the height at 20 to 23, both with the high byte
    // first. A width of 4097 (0x1001) is written as 0, 0, 16, 1. The header's checksum is left as
    // it was, so the result suits only code that doesn't verify it. The string must hold at least
    // 24 bytes.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match changes, so the pattern has to single out its place. In k_sheet,
    // "duration": 100} with the closing brace skips frame 0, where a comma follows the number, and
    // lands on frame 1; that is why the zero-duration case expects /frames/1. A pattern that no
    // longer matches is reported here; otherwise the case would go on with an unbroken sheet.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class sheet_errors : public ::testing::TestWithParam<sheet_case> {};

// Each case writes its own asset folder and runs it through both entrances, the loader that throws
// and the checker that returns a list. The full text is compared, so rewording a message in the
// loader means changing its row here.
TEST_P(sheet_errors, are_one_line_naming_the_file_and_pointer) {
    const sheet_case& c = GetParam();
    test_assets files;
    files.project({"a"}).file("scenes/a.json", std::string(R"({"entities": [)") + c.entity + "]}");
    // The picture is written even when the sheet is left out, so a missing sheet is the only thing
    // wrong in that case.
    files.file("sprites/s.png", c.png.empty() ? fighter_png() : c.png);
    if (!c.sheet.empty()) files.file("sprites/s.json", c.sheet);
    try {
        files.load(test_catalogue());
        // Reached only when load() returns normally, meaning the broken sheet was accepted.
        ADD_FAILURE() << "loaded: " << c.what;
    } catch (const load_error& e) {
        EXPECT_EQ(std::string(e.what()), files.dir() + "/" + c.error) << c.what;
    }
    // `kairon check` refuses the same, with the same line.
    const auto problems = check_assets(files.dir(), test_catalogue());
    // ASSERT stops here on an empty list, before problems[0] would read past its end. Exactly one
    // entry also means that one mistake must not set off follow-up complaints.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_EQ(problems[0], files.dir() + "/" + c.error);
}

// Each row breaks one thing, so the expected line can't come from another check. The wrapping
// frames add 2147483647 to itself: in 32 bits that gives -2, which would pass as inside the image.
// The 4096x1025 picture keeps both sides within 4096 but has 4198400 pixels, over the limit of
// 4194304, so it tests the area alone. A side of 0x80000000 is beyond what PNG allows, hence "not
// a PNG" and not "too large". Frame 4 is refused because four frames are numbered 0 to 3.
INSTANTIATE_TEST_SUITE_P(
    table, sheet_errors,
    ::testing::Values(
        sheet_case{"missing sheet", "", k_animated,
                   "scenes/a.json:/entities/0/sprite/sheet: no sprite sheet sprites/s.json"},
        sheet_case{"sheet outside sprites/", k_sheet,
                   R"({"name": "A", "sprite": {"sheet": "../a.json"}})",
                   "scenes/a.json:/entities/0/sprite/sheet: a sheet is named "
                   "\"sprites/NAME.json\", not \"../a.json\""},
        sheet_case{"missing image", replaced(k_sheet, "\"s.png\"", "\"gone.png\""), k_animated,
                   "sprites/s.json:/meta/image: no image file gone.png beside the sheet"},
        sheet_case{"image not a PNG", replaced(k_sheet, "\"s.png\"", "\"s.json\""), k_animated,
                   "sprites/s.json:/meta/image: s.json is not a PNG image"},
        sheet_case{"size that is not the image's", replaced(k_sheet, "\"w\": 64", "\"w\": 32"),
                   k_animated,
                   "sprites/s.json:/meta/size: the sheet says 32x16 but s.png is 64x16"},
        sheet_case{"frames as a hash", R"({"frames": {"f 0": {}}, "meta": {"image": "s.png"}})",
                   k_animated,
                   "sprites/s.json:/frames: \"frames\" is an array here (export the sheet with "
                   "frames as an array)"},
        sheet_case{"wrong type", replaced(k_sheet, "\"x\": 16,", "\"x\": \"16\","), k_animated,
                   "sprites/s.json:/frames/1/frame/x: expected a whole number, found string"},
        sheet_case{"frame out of the image", replaced(k_sheet, "\"x\": 48", "\"x\": 56"),
                   k_animated,
                   "sprites/s.json:/frames/3/frame: the frame runs out of the 64x16 image"},
        sheet_case{"frame whose end wraps a 32-bit sum",
                   replaced(k_sheet, "\"x\": 48, \"y\": 0, \"w\": 16",
                            "\"x\": 2147483647, \"y\": 0, \"w\": 2147483647"),
                   k_animated,
                   "sprites/s.json:/frames/3/frame: the frame runs out of the 64x16 image"},
        sheet_case{"frame whose bottom wraps a 32-bit sum",
                   replaced(k_sheet, "\"x\": 48, \"y\": 0, \"w\": 16, \"h\": 16",
                            "\"x\": 48, \"y\": 2147483647, \"w\": 16, \"h\": 2147483647"),
                   k_animated,
                   "sprites/s.json:/frames/3/frame: the frame runs out of the 64x16 image"},
        sheet_case{"image wider than a phone's GPU takes", k_sheet, k_animated,
                   "sprites/s.json:/meta/image: s.png is 4097x16 pixels, more than a sheet may "
                   "hold (at most 4096 a side and 4194304 pixels in all, what a phone's GPU takes)",
                   png_claiming(4097, 16)},
        sheet_case{"image of more pixels than a sheet may hold", k_sheet, k_animated,
                   "sprites/s.json:/meta/image: s.png is 4096x1025 pixels, more than a "
                   "sheet may hold (at most 4096 a side and 4194304 pixels in all, what a phone's "
                   "GPU takes)",
                   png_claiming(4096, 1025)},
        sheet_case{"header claiming 16384x16384", k_sheet, k_animated,
                   "sprites/s.json:/meta/image: s.png is 16384x16384 pixels, more than a "
                   "sheet may hold (at most 4096 a side and 4194304 pixels in all, what a phone's "
                   "GPU takes)",
                   png_claiming(16384, 16384)},
        sheet_case{"header claiming a side past 2^31", k_sheet, k_animated,
                   "sprites/s.json:/meta/image: s.png is not a PNG image",
                   png_claiming(0x80000000u, 16)},
        sheet_case{"zero duration", replaced(k_sheet, "\"duration\": 100}", "\"duration\": 0}"),
                   k_animated,
                   "sprites/s.json:/frames/1/duration: a frame's duration is above 0 milliseconds"},
        sheet_case{"tag past the frames", replaced(k_sheet, "\"to\": 2}", "\"to\": 4}"), k_animated,
                   "sprites/s.json:/meta/frameTags/1/to: no frame 4 (the sheet has 4)"},
        sheet_case{"unknown direction", replaced(k_sheet, "\"forward\"", "\"sideways\""),
                   k_animated,
                   "sprites/s.json:/meta/frameTags/0/direction: unknown direction \"sideways\" "
                   "(forward, reverse, pingpong)"},
        sheet_case{
            "state without a tag", k_sheet,
            R"({"name": "A", "animator": {"states": {"a": {}, "b": {}, "c": {}}}, "sprite": {"sheet": "sprites/s.json"}})",
            "scenes/a.json:/entities/0/sprite/sheet: sprites/s.json has no tag \"c\" for the "
            "animation state of that name"},
        sheet_case{
            "tag without a state", k_sheet,
            R"({"name": "A", "animator": {"states": {"a": {}}}, "sprite": {"sheet": "sprites/s.json"}})",
            "scenes/a.json:/entities/0/sprite/sheet: tag \"b\" of sprites/s.json is no animation "
            "state of this entity"},
        sheet_case{"tags but no default without an animator", k_sheet,
                   R"({"name": "A", "sprite": {"sheet": "sprites/s.json"}})",
                   "scenes/a.json:/entities/0/sprite/sheet: sprites/s.json has tags but no "
                   "\"default\" one for an entity without an animator"},
        sheet_case{
            "tiled without the edge tags", k_sheet,
            R"({"name": "A", "sprite": {"sheet": "sprites/s.json", "size": [4, 1], "tile": 1}})",
            "scenes/a.json:/entities/0/sprite/sheet: sprites/s.json has no tag \"top_left\" (a "
            "tiled sprite needs top_left, top, top_right, left, fill, right)"},
        sheet_case{
            "depth without tiles", k_sheet,
            R"({"name": "A", "sprite": {"sheet": "sprites/s.json", "size": [4, 1], "depth": 3}})",
            "scenes/a.json:/entities/0/sprite/depth: only a tiled sprite has a depth"},
        sheet_case{
            "depth below zero", k_sheet,
            R"({"name": "A", "sprite": {"sheet": "sprites/s.json", "size": [4, 1], "tile": 1, "depth": -0.5}})",
            "scenes/a.json:/entities/0/sprite/depth: a depth is 0 to 100 units"},
        sheet_case{
            "states beside a sheet", k_sheet,
            R"({"name": "A", "animator": {"states": {"a": {}, "b": {}}}, "sprite": {"sheet": "sprites/s.json", "states": {"a": {}}}})",
            "scenes/a.json:/entities/0/sprite/states: a sheet sprite's states are its sheet's "
            "tags"}));

// Three users name the same sheet: two entities and one backdrop layer. The library must hold it
// once and give all three the same address.
TEST(sprite_sheet, a_good_sheet_loads_once_for_every_entity_and_the_backdrop) {
    test_assets files;
    files.project({"a"}).file(
        "scenes/a.json",
        std::string(
            R"({"backdrop": [{"sheet": "sprites/s.json", "parallax": 0.2, "height": 8, "y": -1}],
        "entities": [)") +
            k_animated + "," + k_animated + "]}");
    files.file("sprites/s.png",
               read_binary(std::string(KAIRON_TEST_DATA) + "/assets/sprites/test_fighter.png"));
    files.file("sprites/s.json", k_sheet);
    const auto lib = files.load(test_catalogue());
    ASSERT_EQ(lib->sheets.size(), 1u);
    // The reference points into the library, so lib has to stay alive for the rest of the test.
    const sprite_sheet& s = *lib->sheets.at("sprites/s.json");
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 16);
    ASSERT_EQ(s.frames.size(), 4u);
    EXPECT_EQ(s.frames[3].x, 48);
    // The file gives durations in milliseconds and the loaded sheet holds seconds: 100 becomes
    // 0.1.
    EXPECT_DOUBLE_EQ(s.frames[1].duration, 0.1);
    // tag() returns a pointer that can be null, so the lookup is asserted before the next line
    // dereferences it.
    ASSERT_NE(s.tag("a"), nullptr);
    EXPECT_EQ(s.tag("a")->to, 1);
    const scene_desc& a = *lib->scenes.at("a");
    // Comparing addresses, not contents, is what proves the sharing; two equal copies would fail
    // here.
    EXPECT_EQ(a.entities[0].sprite->sheet, &s);
    EXPECT_EQ(a.entities[1].sprite->sheet, &s);
    ASSERT_EQ(a.backdrop.size(), 1u);
    EXPECT_EQ(a.backdrop[0].sheet, &s);
    EXPECT_FLOAT_EQ(a.backdrop[0].parallax, 0.2f);
}

}  // namespace
}  // namespace kairon::testing
