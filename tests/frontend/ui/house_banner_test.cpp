// The house banner where no ad network serves: the standard 320x50 dp whatever the screen's
// density, drawn with its art, its "Ad" marker and its words, promoting the other campaign.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/services.h"
#include "engine/world.h"
#include "frontend/input/input_mapper.h"
#include "frontend/input/touch_size.h"
#include "frontend/platform/desktop_ads.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

// The three values go together into min_button_size, and its result is what both banner_rect and
// the HUD's drawing size the banner from.
struct screen {
    float dpi, w, h;  // as SDL reports them: window points
};
// A desktop that reports no DPI, a 320 dpi tablet, the common 420 dpi phone.
constexpr screen k_screens[] = {{0, 1280, 720}, {320, 2560, 1440}, {420, 2400, 1080}};

// Works backwards from the box in grid pixels to dp, so a scale lost or applied twice on the way
// shows as a size other than 320 by 50.
TEST(house_banner, is_320_by_50_dp_at_every_density) {
    for (const screen& s : k_screens) {
        const SDL_FRect box = banner_rect(min_button_size(s.dpi, s.w, s.h));
        // Grid pixels to window points to dp.
        const float points = letterbox::fit(s.w, s.h).w / k_logical_width;
        // Points per grid pixel over points per dp leaves dp per grid pixel, the factor that turns
        // the box's sides back into dp.
        const float dp = points / points_per_dp(s.dpi);
        EXPECT_NEAR(box.w * dp, 320, 0.5) << s.dpi;
        EXPECT_NEAR(box.h * dp, 50, 0.5) << s.dpi;
        EXPECT_NEAR(box.x + box.w / 2, k_logical_width / 2.0f, 0.5) << s.dpi;  // top centre
        EXPECT_EQ(box.y, 0) << s.dpi;
        EXPECT_LE(box.w, k_banner_width) << s.dpi;  // within the band the HUD keeps for it
        EXPECT_LE(box.h, k_banner_height) << s.dpi;
    }
}

// The art names the campaign being advertised, not the one whose unit asks. An id that is neither
// campaign's still gets a banner, with the same art as the main one's.
TEST(house_banner, each_campaign_s_banner_promotes_the_other) {
    EXPECT_STREQ(house_banner_for("kairon-banner-super").art, "story");
    EXPECT_STREQ(house_banner_for("kairon-banner-main").art, "super");
    EXPECT_STREQ(house_banner_for("anything-else").art, "super");
}

// Measures the banner from the pixels it leaves on a white picture, then compares those edges with
// banner_rect for the same least size.
TEST(house_banner, is_drawn_over_exactly_its_box_with_the_ad_marker) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    world w(testing::game_assets(), game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    desktop_ads ads(w);
    // The banner has to be created and loaded before anything is drawn, as the HUD is handed these
    // ads and the check below needs one showing.
    ads.load(ads.create_banner("kairon-banner-super", banner_size::standard, banner_position::top),
             ad_request{});
    ASSERT_NE(ads.showing(), nullptr);
    for (const screen& s : k_screens) {
        const float least = min_button_size(s.dpi, s.w, s.h);
        // RGBA32 puts the bytes in memory as red, green, blue, alpha on any machine, which the
        // pixel reads below count on.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height,
                                                              32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(r, nullptr);
        {
            // The painter, text and HUD live in this inner block so that they are gone before the
            // renderer they drew with is destroyed.
            painter paint(r);
            text_renderer text(&source, w.project());
            input_mapper input;
            hud_view hud;
            hud.set_assets(&source, nullptr);
            paint.begin_frame({255, 255, 255, 255});
            paint.use_design();
            hud.draw(paint, text, w, input, &ads, least);
            paint.end_frame();
        }
        // The picture's top band holds the bars too: look along the banner's own rows, from
        // the top edge to just past its bottom, for where it stops being white.
        const SDL_FRect box = banner_rect(least);
        // A row is pitch bytes long, which may be more than its pixels need, so y steps by pitch
        // and x by the 4 bytes of a pixel.
        const auto white = [&](int x, int y) {
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            return p[0] == 255 && p[1] == 255 && p[2] == 255;
        };
        // Nine tenths of the way down the banner; box.y is 0, so the height alone gives the row.
        const int row = static_cast<int>(box.h * 0.9f);
        int left = -1, right = -1;
        for (int x = static_cast<int>(box.x) - 20; x < box.x + box.w + 20; ++x)
            if (!white(x, row)) {
                // left is set once and right is overwritten each time, so they end as the
                // outermost drawn pixels and white inside the banner does no harm.
                if (left < 0) left = x;
                right = x;
            }
        int bottom = -1;
        const int col = static_cast<int>(box.x + box.w * 0.3f);
        for (int y = 0; y < k_banner_height + 20; ++y)
            if (!white(col, y)) bottom = y;
        EXPECT_NEAR(left, box.x, 1.5) << s.dpi;
        // right is the last drawn pixel, so the edge is one further: a box at 400 and 480 wide
        // fills 400 to 879, and 879 + 1 is 880.
        EXPECT_NEAR(right + 1, box.x + box.w, 1.5) << s.dpi;
        EXPECT_NEAR(bottom + 1, box.h, 1.5) << s.dpi;
        // The "Ad" marker's badge in the top-left corner.
        const int bx = static_cast<int>(box.x + 5 * box.h / 50),
                  by = static_cast<int>(box.y + 5 * box.h / 50);
        // box.h / 50 is the grid pixels in one dp, so this point lies 5 dp in from both edges: in
        // a box 75 high, 7.5, cut to 7.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + by * surface->pitch + bx * 4;
        // The colour is matched exactly, so the point must fall on the badge's plain fill and not
        // on a letter or a blended edge.
        EXPECT_EQ(p[0], 232) << s.dpi;
        EXPECT_EQ(p[1], 184) << s.dpi;
        EXPECT_EQ(p[2], 40) << s.dpi;
        // The renderer goes first, since it draws into the surface's pixels.
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
}

// Read on a phone at arm's length: each campaign's words at 14 dp or more (16 the headline),
// inside the banner, clear of the art's figure at the left, of the Play button and of each other.
TEST(house_banner, its_words_are_large_and_clear_of_the_figure_the_button_and_each_other) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    world w(testing::game_assets(), game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    for (const char* unit : {"kairon-banner-super", "kairon-banner-main"})
        for (const screen& s : k_screens) {
            // Fresh ads on each pass, so the banner of the unit before cannot still be showing.
            desktop_ads ads(w);
            ads.load(ads.create_banner(unit, banner_size::standard, banner_position::top),
                     ad_request{});
            const float least = min_button_size(s.dpi, s.w, s.h);
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
                0, k_logical_width, k_logical_height, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
            ASSERT_NE(r, nullptr);
            // Declared outside the drawing block because the checks read it after the text
            // renderer is gone.
            std::vector<drawn_text> drawn;
            {
                painter paint(r);
                text_renderer text(&source, w.project());
                ASSERT_TRUE(text.ok());
                // Recording has to start before the HUD draws, or there would be no words to
                // check.
                text.record_into(&drawn);
                input_mapper input;
                hud_view hud;
                hud.set_assets(&source, nullptr);
                paint.begin_frame({0, 0, 0, 255});
                paint.use_design();
                hud.draw(paint, text, w, input, &ads, least);
                paint.end_frame();
            }
            // No pixels are read in this test, so both can go before the checks, which use the
            // recorded boxes.
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(surface);
            const SDL_FRect box = banner_rect(least);
            // Grid pixels per dp: a box 75 high over 50 dp gives 1.5, so text of 21 pixels counts
            // as 14 dp.
            const float u = box.h / k_banner_height_dp;
            const house_banner_words words = house_banner_for(unit);
            const drawn_text* play = nullptr;
            // These point into drawn, which must not grow from here on.
            std::vector<const drawn_text*> lines;
            for (const drawn_text& d : drawn) {
                if (d.text == "Play") play = &d;
                // Whole strings are compared, so a line drawn shortened or split would not be
                // found and the count of two would fail. They are kept in drawing order, headline
                // first, as the size checks expect.
                if (d.text == words.headline || d.text == words.line) lines.push_back(&d);
            }
            const std::string where = std::string(unit) + " at " + std::to_string(s.dpi) + " dpi";
            ASSERT_NE(play, nullptr) << where;
            ASSERT_EQ(lines.size(), 2u) << where;
            EXPECT_GE(lines[0]->size / u, 16 - 0.01f) << where;
            EXPECT_GE(lines[1]->size / u, 14 - 0.01f) << where;
            // The left limit is where the words may begin, not the banner's own edge, which is
            // what keeps them off the figure. Half a pixel is allowed for rounding.
            const auto inside = [&](const SDL_FRect& b) {
                return b.x >= box.x + k_banner_words_left_dp * u - 0.5f && b.y >= box.y - 0.5f &&
                       b.x + b.w <= box.x + box.w + 0.5f && b.y + b.h <= box.y + box.h + 0.5f;
            };
            // A gap along either axis is enough, and boxes that just touch count as apart: one
            // ending at x 10 and one starting there pass.
            const auto apart = [](const SDL_FRect& a, const SDL_FRect& b) {
                return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            };
            const SDL_FRect button = banner_button(box);
            EXPECT_TRUE(inside(button)) << where;
            // Only the horizontal middle is compared, so a label wider or narrower than expected
            // still passes if it is centred.
            EXPECT_NEAR(play->box.x + play->box.w / 2, button.x + button.w / 2, 0.5f) << where;
            for (const drawn_text* l : lines) {
                EXPECT_TRUE(inside(l->box)) << l->text << ", " << where;
                EXPECT_TRUE(apart(l->box, button)) << l->text << ", " << where;
            }
            EXPECT_TRUE(apart(lines[0]->box, lines[1]->box)) << where;
        }
}

}  // namespace
}  // namespace kairon::frontend
