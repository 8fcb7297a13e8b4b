// The window's HUD layout over every supported screen: 16:9, 19.5:9, 20:9 and 21:9 phones and a
// 4:3 tablet, landscape, each at three densities and under every scene's own HUD. Every element
// stays inside the screen, none overlaps another or the scene's bars, names and counts, and
// text is never under 12 sp.
#include "frontend/ui/hud_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "frontend/input/touch_size.h"
#include "frontend/ui/hud_view.h"
#include "frontend/ui/pause_button.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

bool inside_of(const SDL_FRect& inner, const SDL_FRect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f &&
           inner.x + inner.w <= outer.x + outer.w + 0.01f &&
           inner.y + inner.h <= outer.y + outer.h + 0.01f;
}

// A scene's own HUD as the window draws it: every UI element but the buttons, the stick and
// the large labels that come and go in the middle ("Cleared", the title's name).
std::vector<SDL_FRect> scene_hud(const scene_desc& s) {
    std::vector<SDL_FRect> out;
    std::vector<const entity_desc*> todo;
    for (const entity_desc& e : s.entities) todo.push_back(&e);
    while (!todo.empty()) {
        const entity_desc* e = todo.back();
        todo.pop_back();
        for (const entity_desc& c : e->children) todo.push_back(&c);
        if (!e->ui || e->ui->has_button || e->ui->has_joystick) continue;
        if (e->ui->has_text && e->ui->text_size >= 40) continue;
        out.push_back(logical_rect(*e->ui));
    }
    return out;
}

TEST(hud_layout, nothing_overlaps_and_everything_fits_on_every_shape_density_and_scene) {
    struct shape {
        const char* name;
        int w, h;
    };
    const shape shapes[] = {{"16:9 phone", 1920, 1080},
                            {"19.5:9 phone", 2340, 1080},
                            {"20:9 phone", 2400, 1080},
                            {"21:9 phone", 2520, 1080},
                            {"4:3 tablet", 2048, 1536}};
    const float densities[] = {160, 320, 420};
    const asset_library& lib = testing::game_assets();
    for (const shape& sh : shapes)
        for (const float dpi : densities)
            for (const auto& [name, scene] : lib.scenes) {
                const std::string where = std::string(sh.name) + " at " +
                                          std::to_string(static_cast<int>(dpi)) + " dpi, " + name;
                const float fw = static_cast<float>(sh.w), fh = static_cast<float>(sh.h);
                const SDL_FRect output = output_in_design(fw, fh);
                const float least = min_button_size(dpi, fw, fh);
                const float grid_per_dp = least / k_touch_target_dp;
                pause_button pause([] { return true; }, [] {});
                pause.set_least_size(least);
                std::vector<SDL_FRect> top = scene_hud(*scene);
                top.push_back(banner_rect());
                top.push_back(pause.box(fw, fh));
                const hud_layout l = layout_hud(output, grid_per_dp, top, 2);

                // 12 sp in this screen's grid pixels.
                const float floor = k_least_text_sp * grid_per_dp;
                EXPECT_GE(l.hint_text, floor - 0.01f) << where;
                EXPECT_GE(l.prompt_text, floor - 0.01f) << where;
                EXPECT_GE(l.card_text, floor - 0.01f) << where;
                EXPECT_GE(l.hint_row, l.hint_text) << where;

                const struct {
                    const char* what;
                    SDL_FRect r;
                } mine[] = {{"hints", l.hints}, {"prompt", l.prompt}};
                for (const auto& m : mine) {
                    EXPECT_TRUE(inside_of(m.r, output)) << where << ": " << m.what;
                    for (const SDL_FRect& t : top)
                        EXPECT_FALSE(overlap(m.r, t))
                            << where << ": " << m.what << " over the HUD at " << t.x << "," << t.y;
                }
                EXPECT_FALSE(overlap(l.hints, l.prompt)) << where;
                EXPECT_TRUE(inside_of(l.card, output)) << where;
                // The card is the scene's name: under the banner, clear of the bars it crosses.
                for (const SDL_FRect& t : top) {
                    if (t.x < l.card.x + l.card.w && l.card.x < t.x + t.w &&
                        t.y + t.h < k_logical_height / 2.0f) {
                        EXPECT_GE(l.card.y, t.y + t.h) << where;
                    }
                }
                // Room is left below for the fighters: in a campaign's scene the window's top
                // band ends above the middle of the picture.
                if (!scene->campaign.empty()) {
                    EXPECT_LT(l.prompt.y + l.prompt.h, k_logical_height * 0.6f) << where;
                }
            }
}

}  // namespace
}  // namespace kairon::frontend
