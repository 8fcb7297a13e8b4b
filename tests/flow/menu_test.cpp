// The title menu and the closing screen of the project's own scenes, driven by input scripts
// on the default 1920x1080 screen.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon {
namespace {

struct menu_case {
    const char* name;
    const char* start;
    const char* script;
    double seconds;
    const char* lands_in;
};

void PrintTo(const menu_case& c, std::ostream* os) {
    *os << c.name;
}

class menus : public ::testing::TestWithParam<menu_case> {
protected:
    static void SetUpTestSuite() {
        s_assets = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue()).release();
    }
    static void TearDownTestSuite() {
        delete s_assets;
        s_assets = nullptr;
    }
    static asset_library* s_assets;
};

asset_library* menus::s_assets = nullptr;

TEST_P(menus, lead_to_the_right_scene) {
    const menu_case& c = GetParam();
    world w(*s_assets, game::game_catalogue());
    w.load_scene_now(c.start);
    for (const input_event& e : parse_input_script(c.script, c.name)) w.feed().push(e);
    while (w.time() < c.seconds) w.frame(1.0f / 60);
    EXPECT_EQ(w.scene_name(), c.lands_in);
}

INSTANTIATE_TEST_SUITE_P(
    scenes, menus,
    ::testing::Values(
        menu_case{"story_button", "title", "0.1 touch began 1 960 570\n0.2 touch ended 1 960 570\n",
                  1, "start2"},
        menu_case{"super_button", "title", "0.1 touch began 1 960 405\n0.2 touch ended 1 960 405\n",
                  1, "super_tarsk"},
        menu_case{"key_1", "title", "0.1 key down 1\n", 1, "start2"},
        menu_case{"key_space", "title", "0.1 key down space\n", 1, "start2"},
        menu_case{"key_2", "title", "0.1 key down 2\n", 1, "super_tarsk"},
        menu_case{"link_button_stays", "title",
                  "0.1 touch began 1 960 90\n0.2 touch ended 1 960 90\n", 1, "title"},
        menu_case{"closing_waits_then_returns", "endgame", "", 11.9, "endgame"},
        menu_case{"closing_returns_by_itself", "endgame", "", 12.1, "title"},
        menu_case{"closing_button", "endgame",
                  "0.1 touch began 1 960 375\n0.2 touch ended 1 960 375\n", 1, "title"},
        // The space that leaves the closing screen must not pick a campaign too.
        menu_case{"space_held_from_closing", "endgame", "0.1 key down space\n1.0 key up space\n",
                  1.5, "title"},
        menu_case{"space_again_on_title", "endgame",
                  "0.1 key down space\n0.5 key up space\n1.0 key down space\n", 1.5, "start2"}));

}  // namespace
}  // namespace kairon
