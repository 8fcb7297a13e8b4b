// The HUD drawn by itself on SDL's software renderer into a plain white picture, the worst
// backdrop for white letters: a label straight over the world (a duel's boss name) must still
// stand out, on its dark band.
#include "frontend/ui/hud_view.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "engine/world.h"
#include "frontend/input/input_mapper.h"
#include "frontend/render/text.h"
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
        ASSERT_TRUE(text.ok()) << text.problem();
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

}  // namespace
}  // namespace kairon::frontend
