// Values Box2D cannot take stop at the loader with the value's place: huge places and sizes
// would overflow it (a box 1e27 wide aborts it) long before float's own range ends, a negative
// damping makes it assert and a negative friction turns into NaN positions.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"

namespace kairon {
namespace {

class loader_limits : public ::testing::Test {
protected:
    loader_limits() {
        lib.project = parse_project(
            R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})", "project.json");
    }
    // The loader's line for a scene of one entity holding `inside`, or "" when it loads.
    std::string refusal(const std::string& inside) {
        try {
            parse_scene(R"({"entities": [{"name": "A", )" + inside + "}]}", "s.json", "s", lib,
                        types);
            return "";
        } catch (const load_error& e) {
            return e.what();
        }
    }
    asset_library lib;
    const catalogue types;
};

TEST_F(loader_limits, huge_extents_are_refused_where_they_stand) {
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
    for (const auto& r : rows)
        EXPECT_EQ(refusal(r.entity),
                  std::string("s.json:") + r.pointer + ": out of range: within -1000000..1000000");
    EXPECT_EQ(refusal(R"("position": [1e6, -1e6],
        "colliders": [{"size": [1e6, 1]}, {"shape": "circle", "radius": 1e6}])"),
              "");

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

TEST_F(loader_limits, negative_damping_friction_and_density_are_refused_where_they_stand) {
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
        {R"("body": {"linear_damping": 0}, "colliders": [{"friction": 0, "density": 0}])", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(refusal(r.entity), r.line) << r.entity;
}

}  // namespace
}  // namespace kairon
