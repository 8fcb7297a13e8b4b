// A screen held upright: the game waits under the "turn your phone" card, and goes on once the
// screen is turned back. The window is SDL's dummy video driver.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "frontend/dummy_drivers.h"
#include "frontend/platform/storage.h"
#include "frontend/session.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

TEST(turn_card, an_upright_screen_pauses_the_game_until_it_is_turned) {
    dummy_drivers env;
    video_system video;
    ASSERT_TRUE(video.ok()) << video.problem();
    const file_source source(std::string(KAIRON_TEST_DATA) + "/assets");
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    session_options o;
    o.scene = "frontend_busy";
    o.assets = &source;
    o.fixed_steps = true;
    o.sound = false;
    o.window_width = 540;
    o.window_height = 1200;
    o.open_url = [](const char*) { return 0; };
    session s(w, o, std::cerr);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.update());
    EXPECT_TRUE(s.portrait());
    EXPECT_EQ(s.frames_run(), 0u);
    SDL_SetWindowSize(s.window().window(), 1200, 540);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(s.update());
    EXPECT_FALSE(s.portrait());
    EXPECT_EQ(s.frames_run(), 5u);
}

}  // namespace
}  // namespace kairon::frontend
