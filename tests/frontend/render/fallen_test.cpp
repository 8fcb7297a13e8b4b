// The beaten stay a moment in the window: the fighter topples, a boss plays out its "dead"
// frames; anything else goes at once. Drawn on SDL's software renderer.
#include "frontend/render/fallen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/asset_source.h"
#include "engine/world.h"
#include "frontend/render/camera.h"
#include "frontend/render/painter.h"
#include "frontend/render/sheet_textures.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

TEST(fallen, the_fighter_and_a_dead_boss_stay_a_moment_and_nothing_else_does) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    world w(testing::game_assets(), game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    w.frame(1.0f / 60);
    entity* kairon = w.find("Kairon").get();
    entity* boss = w.find("Tarsk").get();
    entity* wall = w.find("Tarsk/HitBox").get();
    ASSERT_NE(kairon, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(wall, nullptr);

    fallen_view fallen;
    // The same boss is handed over twice, and only its clip differs. In the first call it is not
    // playing "dead", so nothing is kept; after play("dead") it is. The fighter needs no clip,
    // which takes the count from 0 to 2.
    fallen.on_destroy(w, *boss);  // not beaten: idle, it just goes
    fallen.on_destroy(w, *wall);
    EXPECT_EQ(fallen.showing(), 0u);
    boss->animator()->play("dead");
    fallen.on_destroy(w, *boss);
    fallen.on_destroy(w, *kairon);
    EXPECT_EQ(fallen.showing(), 2u);

    constexpr int k_w = 640, k_h = 360;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    follow_camera cam;
    cam.set_viewport(k_w, k_h);
    cam.update(w, 0);
    // Draws the fallen alone over black and counts lit pixels in a box of about 60 by 60 around
    // the entity, so anything counted comes from the fallen view. The inner scope ends the
    // textures and painter while their renderer still lives.
    const auto drawn_near = [&](const entity& e, double at) {
        {
            sheet_textures textures(r, nullptr, &source);
            painter paint(r);
            paint.begin_frame({0, 0, 0, 255});
            paint.use_pixels();
            fallen.draw(paint, cam, textures, at);
            paint.end_frame();
        }
        const vec2 c = cam.to_screen({e.position().x, e.position().y});
        int lit = 0;
        for (int y = static_cast<int>(c.y) - 30; y < c.y + 30; ++y)
            for (int x = static_cast<int>(c.x) - 30; x < c.x + 30; ++x) {
                if (x < 0 || y < 0 || x >= k_w || y >= k_h) continue;
                const auto* p =
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                // RGBA32 lays the bytes out as R, G, B, A. Alpha is left out because the clear
                // colour is opaque and would light every pixel.
                lit += (p[0] | p[1] | p[2]) ? 1 : 0;
            }
        return lit;
    };
    const double now = w.time();
    EXPECT_GT(drawn_near(*kairon, now + 0.1), 100);
    EXPECT_GT(drawn_near(*boss, now + 0.1), 100);
    // Gone once the topple (the longest) is over.
    EXPECT_EQ(drawn_near(*kairon, now + fallen_view::k_topple_seconds + 0.05), 0);
    // showing() takes no time, so it is the draw past the end that drops both entries.
    EXPECT_EQ(fallen.showing(), 0u);
    // The software renderer draws into the surface's memory, so it goes first.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace kairon::frontend
