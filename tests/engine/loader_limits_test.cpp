// Huge places and sizes stop at the loader with the value's place: Box2D would overflow on
// them (a box 1e27 wide aborts it) long before float's own range ends.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"

namespace kairon {
namespace {

// Values Box2D asserts on or turns into NaN positions.
TEST(loader_limits, negative_physics_values_are_refused_where_they_stand) {
    asset_library lib;
    lib.project = parse_project(R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})",
                                "project.json");
    const catalogue types;
    struct row {
        const char* entity;
        const char* line;
    };
    const row rows[] = {
        {R"("body": {"linear_damping": -90})",
         "s.json:/entities/0/body/linear_damping: linear damping is not negative"},
        {R"("colliders": [{"friction": -0.01}])",
         "s.json:/entities/0/colliders/0/friction: friction is not negative"},
        {R"("colliders": [{"density": -1}])",
         "s.json:/entities/0/colliders/0/density: density is not negative"},
    };
    for (const auto& r : rows) {
        const std::string text = std::string(R"({"entities": [{"name": "A", )") + r.entity + "}]}";
        try {
            parse_scene(text, "s.json", "s", lib, types);
            ADD_FAILURE() << "accepted " << r.entity;
        } catch (const load_error& e) {
            EXPECT_EQ(std::string(e.what()), r.line);
        }
    }
    EXPECT_NO_THROW(parse_scene(R"({"entities": [{"name": "A", "body": {"linear_damping": 0},
        "colliders": [{"friction": 0, "density": 0}]}]})",
                                "s.json", "s", lib, types));
}

TEST(loader_limits, huge_extents_are_refused_where_they_stand) {
    asset_library lib;
    lib.project = parse_project(R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})",
                                "project.json");
    const catalogue types;
    struct row {
        const char* entity;  // the inside of one entity object
        const char* pointer;
    };
    const row rows[] = {
        {R"("position": [1e7, 0])", "/entities/0/position/0"},
        {R"("rotation": [0, 0, -2e6])", "/entities/0/rotation/2"},
        {R"("colliders": [{"size": [1111111111111111111111111111, 2]}])",
         "/entities/0/colliders/0/size/0"},
        {R"("colliders": [{"shape": "circle", "radius": 3e38}])", "/entities/0/colliders/0/radius"},
        {R"("colliders": [{"offset": [0, -1e9]}])", "/entities/0/colliders/0/offset/1"},
        {R"("colliders": [{"shape": "edge_chain", "points": [[0, 0], [1e20, 0]]}])",
         "/entities/0/colliders/0/points/1/0"},
        {R"("sprite": {"size": [2e6, 1]})", "/entities/0/sprite/size/0"},
    };
    for (const auto& r : rows) {
        const std::string text = std::string(R"({"entities": [{"name": "A", )") + r.entity + "}]}";
        try {
            parse_scene(text, "s.json", "s", lib, types);
            ADD_FAILURE() << "accepted " << r.entity;
        } catch (const load_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("s.json:") + r.pointer +
                                                 ": out of range: within -1000000..1000000");
        }
    }
    EXPECT_NO_THROW(parse_scene(R"({"entities": [{"name": "A", "position": [1e6, -1e6],
        "colliders": [{"size": [1e6, 1]}, {"shape": "circle", "radius": 1e6}]}]})",
                                "s.json", "s", lib, types));

    try {
        parse_project(
            R"({"layers": [], "build_order": [], "entry_scene": "x", "physics": {"gravity": [0, -1e30]}})",
            "p.json");
        ADD_FAILURE() << "accepted a huge gravity";
    } catch (const load_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("p.json:/physics/gravity/1: out of range", 0), 0u)
            << e.what();
    }
}

}  // namespace
}  // namespace kairon
