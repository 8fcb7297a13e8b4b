// The title's own buttons: a returning player's Continue is first and the largest; a newcomer
// has none, and nothing of the window's stands over the scene's campaign buttons.
#include "frontend/ui/title_buttons.h"

#include <gtest/gtest.h>

#include "frontend/ui/hud_layout.h"
#include "frontend/ui/hud_view.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

TEST(title_buttons, continue_comes_first_and_largest_and_nothing_covers_the_campaigns) {
    const asset_library& lib = testing::game_assets();
    world w(lib, game::game_catalogue(), 1);
    w.load_scene_now(lib.project.entry_scene);
    for (const bool returning : {false, true}) {
        SCOPED_TRACE(returning ? "returning" : "newcomer");
        progress p;
        if (returning) {
            // A returning player is one with a scene reached and a last campaign; the newcomer's
            // progress stays as constructed.
            p.reach("story", "start2");
            p.last = "story";
        }
        // Larger buttons leave less room, so the layout must hold at both least sizes.
        for (const float least : {48.0f, 84.0f}) {
            title_buttons t(
                w, p,
                {[] { return true; }, [](const std::string&) {}, [](pause_menu::page) {}, [] {}});
            // Set before boxes() is read, and the same value goes to scene_buttons() below, so
            // both sets of buttons are compared at one size.
            t.set_least_size(least);
            const std::vector<SDL_FRect> boxes = t.boxes();
            // Stops the test here if there are none, since boxes[0] is read below.
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(t.continue_scene().empty(), !returning);
            if (returning) {
                // Starts at 1 because box 0 is Continue; areas are compared strictly, so a button
                // of equal size fails.
                for (std::size_t i = 1; i < boxes.size(); ++i)
                    EXPECT_GT(boxes[0].w * boxes[0].h, boxes[i].w * boxes[i].h) << i;
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (const auto& b : scene_buttons(w, least))
                    EXPECT_FALSE(overlap(boxes[i], b.drawn)) << "button " << i;
                // From i + 1, so each pair is tried once and no box against itself: three boxes
                // give 0-1, 0-2 and 1-2.
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(boxes[i], boxes[j])) << i << " and " << j;
            }
        }
    }
}

}  // namespace
}  // namespace kairon::frontend
