// Game code that computes a place, a turn or a gravity scale that is not a number (a zero
// vector normalised, say) gets an error line, and the entity stays put: Box2D asserts on
// such shapes and positions, which ended the program.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

struct wild : behaviour {
    static void describe(type_builder<wild>&) {}
    void on_frame() override {
        const float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
        switch (++m_frame) {
            case 2:
                self().set_position({nan, 1, 0});
                break;
            case 3:
                self().set_rotation({0, nan, 0});
                break;
            case 4:
                self().set_position({inf, 1, 0});
                break;
            case 5:
                self().translate({0, -inf, 0});
                break;
            case 6:
                self().child("Arm")->set_rotation({nan, 0, 0});
                break;
            case 7:
                self().body()->set_gravity_scale(nan);
                break;
            default:
                break;
        }
    }
    int m_frame = 0;
};

struct errors : world_observer {
    std::vector<std::string> seen;
    void on_error(const entity*, std::string_view m) override { seen.emplace_back(m); }
};

TEST(nonfinite_transform, is_refused_with_an_error_line) {
    asset_library lib;
    lib.project = parse_project(R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})",
                                "project.json");
    catalogue types;
    types.add<wild>("wild");
    auto scene = parse_scene(R"({"entities": [
        {"name": "A", "position": [0, 2], "body": {}, "colliders": [{"shape": "box"}], "behaviours": [{"type": "wild"}],
         "children": [{"name": "Arm", "position": [0.6, 0], "colliders": [{"shape": "box", "size": [0.4, 0.2]}]}]},
        {"name": "Ground", "colliders": [{"shape": "box", "size": [10, 1]}]}]})",
                             "s.json", "s", lib, types);
    world w(lib, types);
    errors e;
    w.add_observer(&e);
    w.load_scene_now(*scene, -1);
    for (int i = 0; i < 90; ++i) w.frame(1.0f / 60);
    EXPECT_EQ(e.seen, (std::vector<std::string>{
                          "position is not a finite number", "rotation is not a finite number",
                          "position is not a finite number", "position is not a finite number",
                          "rotation is not a finite number"}));
    const vec3 p = w.find("A")->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(p.y, 0.5f);  // resting on the ground, gravity scale untouched
}

}  // namespace
}  // namespace kairon
