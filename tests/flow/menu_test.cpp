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
#include "support/test_world.h"

namespace kairon {
namespace {

using kairon::testing::game_assets;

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

class menus : public ::testing::TestWithParam<menu_case> {};

TEST_P(menus, lead_to_the_right_scene) {
    const menu_case& c = GetParam();
    world w(game_assets(), game::game_catalogue());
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

// The closing screen as a designer places it with fewer fields: without a delay it returns
// after 12 s, and a delay of 0 leaves the return to the player.
TEST(closing_screen_fields, default_delay_is_12_s_and_0_never_returns_by_itself) {
    struct row {
        const char* fields;
        double seconds;
        const char* lands_in;
    };
    const row rows[] = {{R"({"titleScene": "t"})", 11.95, "c"},
                        {R"({"titleScene": "t"})", 12.05, "t"},
                        {R"({"titleScene": "t", "returnDelay": 0})", 30, "c"}};
    for (const row& r : rows) {
        testing::test_assets files;
        files.project({"c", "t"})
            .file("scenes/t.json", R"({"entities": []})")
            .file("scenes/c.json", std::string(R"({"entities": [{"name": "Closing",
                "behaviours": [{"type": "closing_screen", "fields": )") +
                                       r.fields + "}]}]}");
        testing::test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
        t.w.load_scene_now("c");
        t.until(r.seconds);
        EXPECT_EQ(t.w.scene_name(), r.lands_in) << r.fields << " at " << r.seconds << " s";
    }
}

// A jump still held from the last fight does not skip the closing screen; pressed again, it does.
TEST_F(menus, a_space_held_into_the_closing_screen_does_not_skip_it) {
    world w(game_assets(), game::game_catalogue());
    w.load_scene_now("level_final");
    w.feed().push(parse_input_script("0.0 key down space\n", "held").front());
    while (w.time() < 0.5) w.frame(1.0f / 60);
    w.load_scene_now("endgame");
    while (w.time() < 1.5) w.frame(1.0f / 60);
    EXPECT_EQ(w.scene_name(), "endgame");
    for (const input_event& e :
         parse_input_script("1.5 key up space\n1.6 key down space\n", "again"))
        w.feed().push(e);
    while (w.time() < 1.7) w.frame(1.0f / 60);
    EXPECT_EQ(w.scene_name(), "title");
}

}  // namespace
}  // namespace kairon
