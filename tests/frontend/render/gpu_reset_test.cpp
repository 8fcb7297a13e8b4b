// A GPU lost mid-scene, as SDL reports it on a phone back from the background: after
// SDL_RENDER_DEVICE_RESET every texture is made again from the asset source, after
// SDL_RENDER_TARGETS_RESET the picture goes on; the sheets are drawn in the frames after either.
// The loss itself is played by blanking the sheet's texture before the event is pushed: a
// window that kept its old textures would draw nothing where the fighter stands.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "frontend/dummy_drivers.h"
#include "frontend/session.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {
namespace fs = std::filesystem;

const std::string k_assets = std::string(KAIRON_TEST_DATA) + "/assets";

bool near(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

SDL_Color pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2], 255};
}

// Every texel of the texture see-through: what a texture the GPU lost would draw.
void blank(SDL_Texture* t) {
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
    const std::vector<Uint32> clear(static_cast<std::size_t>(w) * h, 0);
    ASSERT_EQ(SDL_UpdateTexture(t, nullptr, clear.data(), w * 4), 0) << SDL_GetError();
}

TEST(gpu_reset, the_sheets_are_drawn_after_the_device_or_its_targets_are_reset) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(k_assets);
    const auto lib = load_assets(source, game::game_catalogue());
    const fs::path dir =
        fs::temp_directory_path() / ("kairon-gpu-reset-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Uint32 event : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        SCOPED_TRACE(event == SDL_RENDER_DEVICE_RESET ? "device reset" : "targets reset");
        world w(*lib, game::game_catalogue(), 1);
        const fs::path shot = dir / ("shot-" + std::to_string(event) + ".png");
        session_options o;
        o.scene = "frontend_sheets";
        o.assets = &source;
        o.fixed_steps = true;
        o.sound = false;
        o.screenshot_file = shot.string();
        o.screenshot_frames = 5;
        o.open_url = [](const char*) { return 0; };
        session* running = nullptr;
        bool pushed = false;
        o.before_events = [&](int u) {
            if (u != 3) return;
            const sprite_sheet* sheet = nullptr;
            for (const entity* e : w.entities())
                if (e->name() == "Right") sheet = e->sprite()->sheet;
            ASSERT_NE(sheet, nullptr);
            SDL_Texture* t = running->view().textures()->loaded_texture(*sheet);
            ASSERT_NE(t, nullptr) << "drawn since the scene started";
            if (event == SDL_RENDER_DEVICE_RESET) blank(t);
            SDL_Event e{};
            e.type = event;
            SDL_PushEvent(&e);
            pushed = true;
        };
        session s(w, o, std::cerr);
        running = &s;
        EXPECT_EQ(s.run(), 0);
        EXPECT_TRUE(pushed);
        SDL_Surface* raw = IMG_Load(shot.c_str());
        ASSERT_NE(raw, nullptr) << SDL_GetError();
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(img, nullptr);
        // Frame 0 of the right-facing fighter at (-3, 4): red on its left half, green on its
        // right (window_test.cpp draws the same scene).
        EXPECT_TRUE(near(pixel(img, 640 - 180 - 30, 360), {220, 40, 40, 255}));
        EXPECT_TRUE(near(pixel(img, 640 - 180 + 30, 360), {40, 200, 60, 255}));
        SDL_FreeSurface(img);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kairon::frontend
