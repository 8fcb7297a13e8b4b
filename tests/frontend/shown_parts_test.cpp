// The parts of a backdrop frame worth drawing: every texel that is not wholly see-through lies
// in one of them, nothing outside the frame is looked at, and blocks join into few rectangles.
// Surfaces only: no window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/render/scene_view.h"

namespace kairon::frontend {
namespace {

// Owns an ARGB surface for one test and frees it at the end of the scope.
struct surface {
    SDL_Surface* s;
    surface(int w, int h)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_FillRect(s, nullptr, 0);  // wholly see-through
    }
    ~surface() { SDL_FreeSurface(s); }
    void set(int x, int y, Uint8 alpha) {
        // The pitch is counted in bytes and may exceed four times the width, so the row is found
        // on a byte pointer before it is read as 32-bit texels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        row[x] = (Uint32{alpha} << 24) | 0x336699;
    }
    // Nothing is clipped here, so the rectangle must lie inside the surface.
    void fill(SDL_Rect r, Uint8 alpha) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) set(x, y, alpha);
    }
};

// The order counts as well as the rectangles, so the tables also pin that parts come top to
// bottom, and left to right within a row.
bool same(const std::vector<SDL_Rect>& got, const std::vector<SDL_Rect>& want) {
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!SDL_RectEquals(&got[i], &want[i])) return false;
    return true;
}

std::string text(const std::vector<SDL_Rect>& rs) {
    std::string out;
    for (const SDL_Rect& r : rs)
        out += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) +
               "," + std::to_string(r.h) + "} ";
    return out;
}

TEST(shown_parts, cover_every_texel_that_shows_in_few_rectangles) {
    // A 18x10 frame at (4, 2) of a 32x16 sheet, blocks of 4: 5 columns (the last 2 wide) and 3
    // rows (the last 2 tall).
    const SDL_Rect frame{4, 2, 18, 10};
    // Both the painted and the wanted rectangles are in the sheet's coordinates, not counted from
    // the frame's corner.
    struct row {
        const char* what;
        std::vector<std::pair<SDL_Rect, Uint8>> paint;
        std::vector<SDL_Rect> want;
    };
    // For the gap row, x 4 and 8 fall in columns 0 and 1, which join into one part 8 wide. x 19
    // falls in column (19 - 4) / 4 = 3, which starts at 4 + 3 x 4 = 16, and the empty column 2
    // keeps it apart.
    const std::vector<row> table = {
        {"wholly see-through", {}, {}},
        {"one faint texel (alpha 1) shows its block", {{{5, 3, 1, 1}, 1}}, {{4, 2, 4, 4}}},
        {"the last column and row are cut to the frame", {{{21, 11, 1, 1}, 255}}, {{20, 10, 2, 2}}},
        {"texels outside the frame are not looked at",
         {{{0, 0, 4, 16}, 255}, {{22, 0, 10, 16}, 255}, {{4, 0, 18, 2}, 255}},
         {}},
        {"blocks side by side join, a gap splits",
         {{{4, 6, 1, 1}, 255}, {{8, 7, 1, 1}, 255}, {{19, 6, 1, 1}, 255}},
         {{4, 6, 8, 4}, {16, 6, 4, 4}}},
        {"a solid frame is one rectangle", {{frame, 255}}, {frame}},
        {"rows of the same runs join, a different row starts anew",
         {{{4, 2, 8, 8}, 200}, {{4, 10, 4, 2}, 255}},
         {{4, 2, 8, 8}, {4, 10, 4, 2}}},
    };
    for (const row& r : table) {
        surface s(32, 16);
        for (const auto& [rect, alpha] : r.paint) s.fill(rect, alpha);
        const auto got = shown_parts(s.s, frame, 4);
        EXPECT_TRUE(same(got, r.want))
            << r.what << ": got " << text(got) << "want " << text(r.want);
    }
}

TEST(shown_parts, a_frame_past_the_image_gives_what_is_there_and_no_pixels_the_whole_frame) {
    surface s(8, 8);
    s.fill({0, 0, 8, 8}, 255);
    // The frame runs to 20 but the image ends at 8, so only the 4 by 4 corner from (4, 4) is left.
    const auto got = shown_parts(s.s, SDL_Rect{4, 4, 16, 16}, 4);
    EXPECT_TRUE(same(got, {{4, 4, 4, 4}})) << text(got);
    // Without a surface there is no alpha to look at, so the whole frame counts as shown rather
    // than none of it.
    EXPECT_TRUE(same(shown_parts(nullptr, SDL_Rect{0, 0, 8, 8}, 4), {{0, 0, 8, 8}}));
    // A block size of 0 cannot divide the frame, and the frame comes back as one rectangle.
    EXPECT_TRUE(same(shown_parts(s.s, SDL_Rect{2, 2, 4, 4}, 0), {{2, 2, 4, 4}}));
}

}  // namespace
}  // namespace kairon::frontend
