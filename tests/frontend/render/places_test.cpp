// Every place its own, drawn by the scene view alone on SDL's software renderer into a small
// picture: the story chapters never share a backdrop, the duels have at least five and no two
// neighbours look alike, the title moves, and a pit is not ground.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "engine/world.h"
#include "frontend/render/camera.h"
#include "frontend/render/painter.h"
#include "frontend/render/scene_view.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

const std::vector<std::string> k_chapters = {"start2", "level_02", "level_03_halvex", "level_04",
                                             "level_final"};
const std::vector<std::string> k_duels = {
    "super_tarsk", "super_ferroblack", "super_pelvor",       "super_goldenmordak", "super_drevan",
    "super_ulrik", "super_ulrikfull",  "super_gundarnormal", "super_gundarblaze",  "super_gundar"};

constexpr int k_w = 320, k_h = 180;

// The scene's picture `seconds` in, the world only (no HUD), as RGBA bytes.
std::vector<Uint8> picture_of(const std::string& scene, double seconds) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    world w(testing::game_assets(), game::game_catalogue(), 1);
    w.load_scene_now(scene);
    follow_camera cam;
    cam.set_viewport(k_w, k_h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint8> out;
    if (r) {
        {
            scene_view view(w, nullptr, &source);
            painter paint(r);
            // Drawn every frame, as the window does: a layer's frames and drift follow the time.
            do {
                w.frame(1.0f / 60);
                cam.update(w, 1.0f / 60);
                paint.begin_frame({0, 0, 0, 255});
                paint.use_pixels();
                view.draw(paint, cam);
                paint.end_frame();
            } while (w.time() + 1e-9 < seconds);
        }
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        for (int y = 0; y < k_h; ++y)
            out.insert(out.end(), p + y * surface->pitch, p + y * surface->pitch + k_w * 4);
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
    return out;
}

// A coarse colour histogram: 4 levels a channel, as fractions of the picture.
std::array<double, 64> histogram(const std::vector<Uint8>& px) {
    std::array<double, 64> h{};
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
        h[static_cast<std::size_t>((px[i] >> 6) * 16 + (px[i + 1] >> 6) * 4 + (px[i + 2] >> 6))] +=
            1.0;
    for (double& v : h) v /= static_cast<double>(px.size() / 4);
    return h;
}

// Half the L1 distance: the share of the picture whose colours would have to change.
double apart(const std::array<double, 64>& a, const std::array<double, 64>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / 2;
}

std::set<std::string> layers_of(const std::string& scene) {
    std::set<std::string> out;
    for (const backdrop_layer& l : testing::game_assets().scenes.at(scene)->backdrop)
        out.insert(l.sheet->name);
    return out;
}

bool share_a_layer(const std::set<std::string>& a, const std::set<std::string>& b) {
    for (const auto& n : a)
        if (b.count(n)) return true;
    return false;
}

// Far apart enough that a player tells them at a glance: a fifth of the picture at least.
constexpr double k_distinct = 0.2;

TEST(places, no_two_story_chapters_share_a_backdrop_layer_or_a_look) {
    std::vector<std::array<double, 64>> looks;
    for (const auto& c : k_chapters) {
        ASSERT_GE(layers_of(c).size(), 3u) << c;
        looks.push_back(histogram(picture_of(c, 0.6)));
    }
    for (std::size_t i = 0; i < k_chapters.size(); ++i)
        for (std::size_t j = i + 1; j < k_chapters.size(); ++j) {
            EXPECT_FALSE(share_a_layer(layers_of(k_chapters[i]), layers_of(k_chapters[j])))
                << k_chapters[i] << " and " << k_chapters[j];
            EXPECT_GT(apart(looks[i], looks[j]), k_distinct)
                << k_chapters[i] << " and " << k_chapters[j];
        }
}

TEST(places, the_duels_have_at_least_five_backdrops_and_neighbours_differ) {
    std::set<std::set<std::string>> sets;
    std::vector<std::array<double, 64>> looks;
    for (const auto& d : k_duels) {
        sets.insert(layers_of(d));
        looks.push_back(histogram(picture_of(d, 0.6)));
    }
    EXPECT_GE(sets.size(), 5u);
    for (std::size_t i = 0; i + 1 < k_duels.size(); ++i) {
        EXPECT_NE(layers_of(k_duels[i]), layers_of(k_duels[i + 1])) << k_duels[i];
        EXPECT_GT(apart(looks[i], looks[i + 1]), k_distinct)
            << k_duels[i] << " and " << k_duels[i + 1];
    }
    // Five looks at least that each stand apart from the others.
    std::vector<std::size_t> kinds;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        bool new_kind = true;
        for (std::size_t k : kinds) new_kind = new_kind && apart(looks[i], looks[k]) > k_distinct;
        if (new_kind) kinds.push_back(i);
    }
    EXPECT_GE(kinds.size(), 5u);
}

TEST(places, the_title_moves_over_three_seconds) {
    const auto a = picture_of("title", 0.5), b = picture_of("title", 3.5);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        changed += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    // Drift in every layer: far more than a twinkle or two.
    EXPECT_GT(changed, a.size() / 4 / 10) << changed << " of " << a.size() / 4 << " pixels";
}

TEST(places, a_pit_looks_nothing_like_the_ground_beside_it) {
    // A pit of each chapter, a column in the gap against a column of the ground beside it,
    // the rows from just under the rim down.
    struct gap {
        const char* scene;
        float ground_x, pit_x;  // world units
    } gaps[] = {{"start2", -15.0f, -11.75f},
                {"level_02", -8.0f, -4.5f},
                {"level_03_halvex", -4.0f, 0.0f},
                {"level_04", -4.0f, -0.5f},
                {"level_final", -8.0f, 1.0f}};
    for (const gap& g : gaps) {
        const file_source source(KAIRON_SOURCE_ASSETS);
        world w(testing::game_assets(), game::game_catalogue(), 1);
        w.load_scene_now(g.scene);
        follow_camera cam;
        cam.set_viewport(k_w, k_h);
        w.frame(1.0f / 60);
        cam.update(w, 1.0f / 60);
        cam.set_centre({(g.ground_x + g.pit_x) / 2, 2});  // both in the picture
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(r, nullptr);
        {
            scene_view view(w, nullptr, &source);
            painter paint(r);
            paint.begin_frame({0, 0, 0, 255});
            paint.use_pixels();
            view.draw(paint, cam);
            paint.end_frame();
        }
        const auto mean = [&](float wx) {
            double sum = 0;
            int n = 0;
            for (float wy = -0.4f; wy >= -1.6f; wy -= 0.2f) {
                const vec2 p = cam.to_screen({wx, wy});
                const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
                if (x < 0 || y < 0 || x >= k_w || y >= k_h) continue;
                const auto* px =
                    static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
                sum += px[0] + px[1] + px[2];
                ++n;
            }
            return n ? sum / n / 3 : -1.0;
        };
        const double ground = mean(g.ground_x), pit = mean(g.pit_x);
        ASSERT_GE(ground, 0) << g.scene << ": the ground is out of the picture";
        ASSERT_GE(pit, 0) << g.scene << ": the pit is out of the picture";
        // The drop is dark: far darker than the ground, and dark in itself.
        EXPECT_LT(pit, ground * 0.6) << g.scene << ": pit " << pit << ", ground " << ground;
        EXPECT_LT(pit, 60) << g.scene;
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace kairon::frontend
