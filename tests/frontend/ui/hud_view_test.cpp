// The HUD drawn by itself on SDL's software renderer into a plain white picture, the worst
// backdrop for white letters: a label straight over the world (a duel's boss name) must still
// stand out, on its dark band.
#include "frontend/ui/hud_view.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "engine/world.h"
#include "frontend/input/input_mapper.h"
#include "frontend/input/touch_size.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_layout.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

TEST(hud_view, a_label_over_a_white_backdrop_stays_readable) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    w.frame(1.0f / 60);
    const entity* label = w.find("BossBar/Label").get();
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->ui_text().empty());

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        painter paint(r);
        text_renderer text(&source, w.project());
        ASSERT_TRUE(text.ok()) << ::testing::PrintToString(text.problems());
        input_mapper input;
        hud_view hud;
        paint.begin_frame({255, 255, 255, 255});
        paint.use_design();
        hud.draw(paint, text, w, input, nullptr);
        paint.end_frame();
    }
    // Around the label's middle, as wide as its name: most pixels are the band's dark, some the
    // white letters.
    const SDL_FRect box = logical_rect(*label->ui());
    int dark = 0, light = 0, all = 0;
    for (int y = static_cast<int>(box.y + box.h / 2) - 7; y <= box.y + box.h / 2 + 7; ++y)
        for (int x = static_cast<int>(box.x + box.w / 2) - 25; x <= box.x + box.w / 2 + 25; ++x) {
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            const int sum = p[0] + p[1] + p[2];
            dark += sum < 3 * 180 ? 1 : 0;
            light += sum > 3 * 240 ? 1 : 0;
            ++all;
        }
    EXPECT_GT(dark, all / 2) << dark << " dark of " << all;
    EXPECT_GT(light, all / 20) << light << " light of " << all;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    SDL_Quit();  // whatever SDL kept for the renderer goes with it
}

// A duel's names stand on a band that hides the picture all round them, not only under their
// letters: drawn over a magenta picture, no magenta shows anywhere in or about a name's box.
TEST(hud_view, a_name_at_the_top_hides_the_picture_about_it) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    w.frame(1.0f / 60);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        painter paint(r);
        text_renderer text(&source, w.project());
        input_mapper input;
        hud_view hud;
        paint.begin_frame({255, 0, 255, 255});
        paint.use_design();
        hud.draw(paint, text, w, input, nullptr);
        paint.end_frame();
    }
    for (const char* name : {"PlayerBar/Label", "BossBar/Label"}) {
        const entity* label = w.find(name).get();
        ASSERT_NE(label, nullptr) << name;
        const SDL_FRect box = logical_rect(*label->ui());
        int magenta = 0;
        for (int y = static_cast<int>(box.y) - 4; y < box.y + box.h + 4; ++y)
            for (int x = static_cast<int>(box.x) - 4; x < box.x + box.w + 4; ++x) {
                const auto* p =
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                magenta += p[0] > 200 && p[1] < 60 && p[2] > 200 ? 1 : 0;
            }
        EXPECT_EQ(magenta, 0) << name;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

bool crosses(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each bar's number beside its label, never over it: on a story scene's bar (its label inside
// the bar) and a duel's (its label above), at the least text of three densities of phone.
TEST(hud_view, a_bars_number_stands_clear_of_its_label) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    for (const char* scene : {"start2", "level_final", "super_tarsk"})
        for (const float dpi : {160.0f, 320.0f, 420.0f}) {
            // 12 sp in grid pixels on a 20:9 phone of this density.
            const float least =
                k_least_text_sp * min_button_size(dpi, 2400, 1080) / k_touch_target_dp;
            const std::string where = std::string(scene) + " at " + std::to_string(dpi) + " dpi";
            world w(*lib, game::game_catalogue(), 1);
            w.load_scene_now(scene);
            w.frame(1.0f / 60);
            painter paint(r);
            text_renderer text(&source, w.project());
            ASSERT_TRUE(text.ok()) << ::testing::PrintToString(text.problems());
            std::vector<drawn_text> drawn;
            text.record_into(&drawn);
            input_mapper input;
            hud_view hud;
            hud.set_look({true, false, least});
            paint.begin_frame();
            paint.use_design();
            hud.draw(paint, text, w, input, nullptr);
            paint.end_frame();
            int numbers = 0;
            for (const drawn_text& n : drawn) {
                if (n.text.find(" / ") == std::string::npos) continue;
                ++numbers;
                for (const drawn_text& t : drawn) {
                    if (&t == &n) continue;
                    EXPECT_FALSE(crosses(n.box, t.box))
                        << where << ": " << n.text << " over " << t.text;
                }
            }
            EXPECT_GT(numbers, 0) << where;
        }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    SDL_Quit();
}

}  // namespace
}  // namespace kairon::frontend
