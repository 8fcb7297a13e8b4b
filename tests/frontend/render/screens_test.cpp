// The picture, pixel for pixel: a few scenes drawn by the render room on SDL's software
// renderer, into a surface of the X window's own format, against pictures kept in
// tests/data/screens. Whatever the renderer does to draw faster (layers made once, parts left
// out where something opaque covers them, textures kept between frames), the picture is the one
// it was. The world, its air and its sparks, then what the HUD draws with: see-through panels,
// outlines, text in several sizes and tints, the house banner's art.
//
// A picture changed on purpose (new art, a new look) is written again with
//   KAIRON_UPDATE_SCREENS=1 build/kairon_tests --gtest_filter='screens*'
// and a failing case leaves what it drew beside the kept one in the temporary folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/input.h"
#include "engine/world.h"
#include "frontend/render/camera.h"
#include "frontend/render/effects_view.h"
#include "frontend/render/house_banner.h"
#include "frontend/render/image_file.h"
#include "frontend/render/painter.h"
#include "frontend/render/scene_view.h"
#include "frontend/render/text.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

namespace fs = std::filesystem;

struct shot {
    const char* name;  // the kept picture's file name, without .png
    const char* scene;
    int width, height;  // output pixels
    double seconds;     // game time of the picture
    const char* held;   // a key held from the start, or null
    bool panels;        // the HUD's kinds of drawing over the world
};

void PrintTo(const shot& s, std::ostream* os) {
    *os << s.name;
}

// A duel as the boss closes in (the camera pans and zooms, so the backdrop is scaled anew)
// and mid-fight (sparks, shake); a story level standing and running (the layers slide at their
// own parallax over a pit); the title's drifting layers; sizes with whole and broken scales; a
// boss whose sheet holds see-through pixels of every alpha (its glow).
const shot k_shots[] = {
    {"duel_close_720", "super_tarsk", 1280, 720, 1.2, nullptr, true},
    {"duel_fight_1080", "super_tarsk", 1920, 1080, 3.5, nullptr, true},
    {"duel_fight_odd", "super_tarsk", 1000, 563, 3.5, nullptr, false},
    {"duel_blaze_1080", "super_gundarblaze", 1920, 1080, 8.3, nullptr, false},
    {"story_still_1080", "level_02", 1920, 1080, 1.0, nullptr, true},
    {"story_run_720", "level_02", 1280, 720, 1.6, "d", false},
    {"story_run_odd", "level_03_halvex", 1366, 768, 1.4, "d", true},
    {"title_1080", "title", 1920, 1080, 2.0, nullptr, false},
};

// What the HUD draws with, placed as a HUD places things: on the design grid.
void draw_panels(painter& paint, text_renderer& text, house_banner& banner) {
    paint.use_design();
    paint.rect(20, 0, 300, 130, {8, 10, 20, 235});
    paint.rect(20, 130, 300, 2, {0, 0, 0, 160});
    paint.rect(30, 70, 280, 26, {16, 20, 30, 210});
    paint.rect(30, 70, 190, 26, {40, 200, 70, 255});
    paint.rect_outline(30, 70, 280, 26, 2, {0, 0, 0, 200});
    text.draw(paint, "Kairon", 20, {255, 255, 255, 255}, 170, 50, text_align::centre, true);
    text.draw(paint, "71 / 100", 18, {255, 255, 255, 255}, 300, 83, text_align::right, true);
    paint.rect(960, 0, 300, 110, {8, 10, 20, 235});
    text.draw(paint, "Enemies left: 2", 22, {255, 255, 255, 200}, 980, 40);
    text.draw(paint, "Chapter 2 \u00b7 Wendak's Ridge", 48, {255, 236, 180, 255}, 640, 230,
              text_align::centre, true);
    paint.rect(1200, 112, 64, 64, {10, 14, 28, 180});
    paint.rect_outline(1200, 112, 64, 64, 2, {224, 230, 255, 190});
    const SDL_FRect box{480, 0, 320, 50};
    EXPECT_TRUE(banner.draw(paint, "story", box));
    paint.rect(483, 3, 20, 14, {232, 184, 40, 255});
    text.draw(paint, "Ad", 11, {60, 52, 40, 255}, 493, 10, text_align::centre, true);
    text.draw(paint, "Kairon: the story", 16, {255, 240, 214, 255}, 640, 17, text_align::centre,
              true);
    text.draw(paint, "Five lands to cross", 12, {255, 240, 214, 255}, 640, 35, text_align::centre);
    std::vector<vec2> ring, inner;
    shape_outline(sprite_shape::circle, {150, 150}, ring);
    shape_outline(sprite_shape::circle, {144, 144}, inner);
    for (auto& p : ring) p = p + vec2{90, 630};
    for (auto& p : inner) p = p + vec2{90, 630};
    paint.ring(ring.data(), inner.data(), static_cast<int>(ring.size()), {255, 255, 255, 150});
    paint.polygon(inner.data(), static_cast<int>(inner.size()), {255, 255, 255, 38});
}

// The picture of a shot as 8-bit RGB, drawn every frame up to its moment as the window does.
rgb_image picture_of(const shot& s) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    world w(testing::game_assets(), game::game_catalogue(), 1);
    w.load_scene_now(s.scene);
    if (s.held) {
        input_event e;
        e.what = input_event::kind::key_down;
        e.key = s.held;
        w.feed().push(e);
    }
    effects_view effects(w);
    w.add_observer(&effects);
    follow_camera cam;
    cam.set_viewport(static_cast<float>(s.width), static_cast<float>(s.height));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    rgb_image out;
    if (r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        {
            scene_view view(w, nullptr, &source);
            text_renderer text(&source, w.project());
            house_banner banner(&source);
            painter paint(r, surface);
            do {
                w.frame(1.0f / 60);
                cam.update(w, 1.0f / 60);
                effects.update(1.0f / 60);
                follow_camera shaken = cam;
                shaken.set_centre(cam.centre() + effects.shake());
                paint.begin_frame({0, 0, 0, 255});
                view.draw(paint, shaken);
                effects.draw(paint, shaken);
                if (s.panels) draw_panels(paint, text, banner);
                paint.end_frame();
            } while (w.time() + 1e-9 < s.seconds);
            // The canvas is the X window's format: the painter writes some of it itself, and
            // the pictures below hold what it writes.
            EXPECT_GT(paint.direct_pixels(), 0u);
        }
        out.width = s.width;
        out.height = s.height;
        out.pixels.resize(static_cast<std::size_t>(s.width) * s.height * 3);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, out.pixels.data(), s.width * 3);
        SDL_DestroyRenderer(r);
    }
    w.remove_observer(&effects);
    SDL_FreeSurface(surface);
    return out;
}

rgb_image read_png(const std::string& path) {
    rgb_image img;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return img;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) return img;
    img.width = rgb->w;
    img.height = rgb->h;
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
        img.pixels.insert(img.pixels.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return img;
}

class screens : public ::testing::TestWithParam<shot> {};

TEST_P(screens, the_picture_is_the_one_kept) {
    const shot& s = GetParam();
    const std::string kept = std::string(KAIRON_TEST_DATA) + "/screens/" + s.name + ".png";
    const rgb_image now = picture_of(s);
    ASSERT_EQ(now.pixels.size(), static_cast<std::size_t>(s.width) * s.height * 3)
        << SDL_GetError();
    std::string why;
    if (std::getenv("KAIRON_UPDATE_SCREENS")) {
        ASSERT_TRUE(save_image(kept, now, why)) << why;
        return;
    }
    const rgb_image before = read_png(kept);
    ASSERT_EQ(before.width, s.width) << kept << ": " << IMG_GetError();
    ASSERT_EQ(before.height, s.height) << kept;
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < now.pixels.size(); i += 3)
        if (now.pixels[i] != before.pixels[i] || now.pixels[i + 1] != before.pixels[i + 1] ||
            now.pixels[i + 2] != before.pixels[i + 2])
            if (differ++ == 0) first = i / 3;
    if (differ > 0) {
        const std::string drawn =
            (fs::temp_directory_path() / (std::string(s.name) + ".png")).string();
        save_image(drawn, now, why);
        ADD_FAILURE() << differ << " pixels differ from " << kept << ", the first at ("
                      << first % static_cast<std::size_t>(s.width) << ", "
                      << first / static_cast<std::size_t>(s.width) << "); drawn: " << drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(render, screens, ::testing::ValuesIn(k_shots),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kairon::frontend
