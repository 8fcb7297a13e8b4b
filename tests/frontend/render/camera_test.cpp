// The follow camera's framing and its spring.
#include "frontend/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

using kairon::testing::game_assets;

vec2 at(const entity& e) {
    return {e.position().x, e.position().y};
}

TEST(camera, both_fighters_are_in_view_at_every_duels_start) {
    for (const std::string& scene : game_assets().project.build_order) {
        if (game_assets().scenes.at(scene)->campaign != "super") continue;
        SCOPED_TRACE(scene);
        world w(game_assets(), game::game_catalogue(), 1);
        w.load_scene_now(scene);
        follow_camera cam;
        cam.update(w, 0);
        const entity* k = follow_camera::target(w);
        ASSERT_NE(k, nullptr);
        const entity* boss = follow_camera::partner(w, *k);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->tag(), "enemy");
        // Each a whole unit in from the picture's edges (60 pixels at the closest view).
        EXPECT_TRUE(cam.sees(at(*k), 60)) << cam.centre().x;
        EXPECT_TRUE(cam.sees(at(*boss), 60)) << cam.centre().x;
        EXPECT_LE(cam.view_height(), follow_camera::k_max_view_height);
    }
}

TEST(camera, a_pair_too_far_apart_keeps_the_fighter_in_view_at_the_widest_zoom) {
    world w(game_assets(), game::game_catalogue(), 1);
    w.load_scene_now("super_tarsk");
    follow_camera cam;
    entity* k = const_cast<entity*>(follow_camera::target(w));
    entity* boss = const_cast<entity*>(follow_camera::partner(w, *k));
    k->set_position({-14, 1, 0});
    boss->set_position({14, 1.7f, 0});
    cam.update(w, 0);
    EXPECT_EQ(cam.view_height(), follow_camera::k_max_view_height);
    EXPECT_TRUE(cam.sees(at(*k), 60));
}

TEST(camera, the_view_never_leaves_the_scenes_bounds) {
    for (const char* scene : {"start2", "level_03_halvex", "super_tarsk"}) {
        SCOPED_TRACE(scene);
        world w(game_assets(), game::game_catalogue(), 1);
        w.load_scene_now(scene);
        const scene_bounds b = *game_assets().scenes.at(scene)->bounds;
        follow_camera cam;
        entity* k = const_cast<entity*>(follow_camera::target(w));
        // Hard against each wall, and far below the ground (a fall).
        for (vec3 p : {vec3{b.left - 5, 1, 0}, vec3{b.right + 5, 1, 0}, vec3{0, b.bottom - 5, 0}}) {
            k->set_position(p);
            cam.snap_next();
            cam.update(w, 0);
            for (int i = 0; i < 120; ++i) cam.update(w, 1 / 60.0f);
            const vec2 tl = cam.to_world({0, 0}), br = cam.to_world(cam.viewport());
            EXPECT_GE(tl.x, b.left - 1e-3f);
            EXPECT_LE(br.x, b.right + 1e-3f);
            EXPECT_GE(br.y, b.bottom - 1e-3f);
            EXPECT_LE(tl.y, b.top + 1e-3f);
        }
    }
}

TEST(camera, it_looks_ahead_the_way_the_fighter_faces) {
    world w(game_assets(), game::game_catalogue(), 1);
    w.load_scene_now("level_02");
    entity* k = const_cast<entity*>(follow_camera::target(w));
    k->set_position({0, 1, 0});
    follow_camera cam;
    cam.update(w, 0);
    EXPECT_FLOAT_EQ(cam.centre().x, follow_camera::k_look_ahead);
    k->set_rotation({0, -180, 0});
    cam.snap_next();
    cam.update(w, 0);
    EXPECT_FLOAT_EQ(cam.centre().x, -follow_camera::k_look_ahead);
    EXPECT_FLOAT_EQ(cam.centre().y, 1 + follow_camera::k_look_up);
}

// Chapter 4 opens with the fighter on the high ledge (top at y 3) and Quenth on the ground below
// it (top at y 0), inside the view's width.
TEST(camera, an_opponent_just_below_the_fighter_is_brought_into_view) {
    struct sample {
        float enemy_x, enemy_y;
        bool lowered, feet_seen;
    };
    const sample cases[] = {
        {-5, 0.65f, true, true},    // at the ledge's foot: its feet show
        {-5, -5, true, false},      // lower: the view goes as far as the fighter stays in it
        {-5, -12, false, false},    // down a pit, far below: the usual framing
        {20, 0.65f, false, false},  // beyond the view's width
        {-5, 4.5f, false, true},    // already in view
    };
    for (const sample& c : cases) {
        SCOPED_TRACE(c.enemy_y);
        world w(game_assets(), game::game_catalogue(), 1);
        w.load_scene_now("level_04");
        entity* q = w.find("Quenth").get();
        ASSERT_NE(q, nullptr);
        q->set_position({c.enemy_x, c.enemy_y, 0});
        follow_camera cam;
        cam.update(w, 0);
        const entity& k = *follow_camera::target(w);
        const float usual = k.position().y + follow_camera::k_look_up;
        if (c.lowered)
            EXPECT_LT(cam.centre().y, usual);
        else
            EXPECT_FLOAT_EQ(cam.centre().y, usual);
        EXPECT_EQ(cam.sees({c.enemy_x, c.enemy_y - 0.65f}, 20), c.feet_seen);
        EXPECT_TRUE(cam.sees({k.position().x, k.position().y + 1}, 20));
    }
}

TEST(camera_spring, reaches_its_goal_without_overshoot) {
    float x = 0, v = 0;
    float last = 0;
    for (int i = 0; i < 600; ++i) {
        spring_step(x, v, 5, follow_camera::k_spring, 1 / 60.0f);
        EXPECT_LE(x, 5.0f);
        EXPECT_GE(x, last);  // always toward the goal
        last = x;
    }
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    // Half way in about a third of a second: a camera that keeps up, not one that lags.
    x = 0, v = 0;
    for (int i = 0; i < 20; ++i) spring_step(x, v, 1, follow_camera::k_spring, 1 / 60.0f);
    EXPECT_NEAR(x, 0.5f, 0.1f);
}

TEST(camera_spring, takes_the_same_path_at_30_and_144_hz) {
    // Both rates meet every sixth of a second; a target that moved between the snaps is
    // followed along the same path at both.
    auto run = [](int hz) {
        world w(game_assets(), game::game_catalogue(), 1);
        w.load_scene_now("level_02");
        entity* k = const_cast<entity*>(follow_camera::target(w));
        k->set_position({-10, 1, 0});
        follow_camera cam;
        cam.update(w, 0);
        k->set_position({-4, 3, 0});
        std::vector<vec2> path;
        for (int i = 1; i <= hz * 2; ++i) {
            cam.update(w, 1.0f / static_cast<float>(hz));
            if (i % (hz / 6) == 0) path.push_back(cam.centre());
        }
        return path;
    };
    const auto slow = run(30), fast = run(144);
    ASSERT_EQ(slow.size(), fast.size());
    for (std::size_t i = 0; i < slow.size(); ++i) {
        EXPECT_NEAR(slow[i].x, fast[i].x, 1e-3f) << i;
        EXPECT_NEAR(slow[i].y, fast[i].y, 1e-3f) << i;
    }
    EXPECT_GT(slow.front().x, -10 + follow_camera::k_look_ahead);  // it moved
}

}  // namespace
}  // namespace kairon::frontend
