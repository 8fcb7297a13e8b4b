// The comfort settings each change what is drawn: with screen shake off the view never moves
// through a hit, reduced flashing dims the flash, and the high-contrast HUD draws its bars and
// names in other colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene_loader.h"
#include "engine/world.h"
#include "frontend/input/input_mapper.h"
#include "frontend/render/effects_view.h"
#include "frontend/render/text.h"
#include "frontend/ui/hud_view.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

const entity* fighter_in(const world& w) {
    for (const entity* e : w.entities())
        if (e->tag() == "Player") return e;
    return nullptr;
}

// The largest of a measure over the frames after the fighter's `state` starts.
float through(const char* state, const std::function<float(const effects_view&)>& measure) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    effects_view fx(w);
    const entity* f = fighter_in(w);
    EXPECT_NE(f, nullptr);
    if (!f) return 0;
    fx.on_anim(*f, state);
    float most = 0;
    for (int i = 0; i < 30; ++i) {
        most = std::max(most, measure(fx));
        fx.update(1.0f / 60);
    }
    return most;
}

// How much of the HUD's top band (over a black picture) reads by green against red alone, as the
// bars' default fills do: green over red, summed over the pixels.
float hud_green(bool high_contrast) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    w.frame(1.0f / 60);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        painter paint(r);
        text_renderer text(&source, w.project());
        input_mapper input;
        hud_view hud;
        hud.set_look({false, high_contrast, 12});
        paint.begin_frame({0, 0, 0, 255});
        paint.use_design();
        hud.draw(paint, text, w, input, nullptr);
        paint.end_frame();
    }
    double sum = 0;
    for (int y = 0; y < k_logical_height / 4; ++y)
        for (int x = 0; x < k_logical_width; ++x) {
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            sum += std::max(0, p[1] - p[0]);
        }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return static_cast<float>(sum);
}

TEST(comfort, each_setting_changes_what_is_drawn) {
    const struct {
        const char* setting;
        // The measure with the setting off and on.
        std::function<float(bool)> measure;
        bool on_is_nothing;  // the setting takes the effect away altogether
    } cases[] = {
        {"screen shake off",
         [](bool off) {
             return through("hurt", [off](const effects_view& fx) {
                 const vec2 s = fx.shake_shown(!off);
                 return std::abs(s.x) + std::abs(s.y);
             });
         },
         true},
        {"reduced flashing",
         [](bool on) {
             return through("magia", [on](const effects_view& fx) {
                 return static_cast<float>(fx.flash_alpha(on));
             });
         },
         false},
        {"high-contrast HUD", [](bool on) { return hud_green(on); }, false},
    };
    for (const auto& c : cases) {
        const float off = c.measure(false), on = c.measure(true);
        EXPECT_GT(off, 0) << c.setting << " has nothing to change";
        EXPECT_LT(on, off) << c.setting;
        if (c.on_is_nothing) {
            EXPECT_EQ(on, 0) << c.setting;
        }
    }
    SDL_Quit();
}

}  // namespace
}  // namespace kairon::frontend
