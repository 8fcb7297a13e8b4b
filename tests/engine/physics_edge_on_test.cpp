// Boxes that a turn shows edge-on, or that are smaller than Box2D's tolerance, still make
// colliders: Box2D refuses (asserts on) polygons that collapse to a line or a point.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

std::unique_ptr<asset_library> library() {
    auto lib = std::make_unique<asset_library>();
    lib->project = parse_project(
        R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})", "project.json");
    return lib;
}

TEST(physics_edge_on, collapsed_boxes_still_collide) {
    struct row {
        const char* rotation;  // of the ground box
        const char* size;
    };
    const row rows[] = {
        {"[0, 90, 0]", "[4, 1]"},      {"[0, -90, 0]", "[4, 1]"},
        {"[90, 0, 0]", "[4, 1]"},      {"[45, 90, 0]", "[4, 1]"},
        {"[0, 89.9999, 0]", "[4, 1]"}, {"[0, 0, 0]", "[0.002, 0.002]"},
        {"[0, 0, 30]", "[4, 0.0011]"},
    };
    const catalogue types;
    for (const auto& r : rows) {
        auto lib = library();
        const std::string text = std::string(R"({"entities": [
            {"name": "Ground", "rotation": )") +
                                 r.rotation + R"(, "colliders": [{"shape": "box", "size": )" +
                                 r.size + R"(}]},
            {"name": "Ball", "position": [0, 3], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]}]})";
        auto scene = parse_scene(text, "s.json", "s", *lib, types);
        world w(*lib, types);
        w.load_scene_now(*scene, -1);
        for (int i = 0; i < 120; ++i) w.frame(1.0f / 60);
        const entity* ball = w.find("Ball").get();
        ASSERT_NE(ball, nullptr);
        EXPECT_LT(ball->position().y, 3.0f)
            << r.rotation << " " << r.size;  // the world went on stepping
    }
}

TEST(physics_edge_on, a_body_turned_edge_on_at_run_time) {
    const catalogue types;
    auto lib = library();
    auto scene = parse_scene(R"({"entities": [
        {"name": "Ground", "colliders": [{"shape": "box", "size": [20, 1]}]},
        {"name": "Crate", "position": [0, 2], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}],
         "children": [{"name": "Lid", "position": [0, 0.6], "colliders": [{"shape": "box", "size": [1, 0.2]}]}]}]})",
                             "s.json", "s", *lib, types);
    world w(*lib, types);
    w.load_scene_now(*scene, -1);
    w.frame(1.0f / 60);
    for (const vec3 turn : {vec3{0, 90, 0}, vec3{90, 0, 0}, vec3{0, -180, 0}, vec3{0, 90, 0}}) {
        w.find("Crate")->set_rotation(turn);
        for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
    }
    EXPECT_GT(w.find("Crate")->position().y, 0.0f);  // still resting on the ground, not through it
}

}  // namespace
}  // namespace kairon
