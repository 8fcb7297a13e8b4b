// The keyboard test controller: ground test, run, jump and its animation states.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

// The box is 1.6 high, so at y = 0.81 its lower face is at 0.01, just above the floor.
// GroundCheck, 0.95 below the centre, is then at -0.14. At y = 8 it is at 7.05, far from any
// floor.
std::string tester(float y, const std::string& fields = "") {
    return R"({"name": "Tester", "position": [0, )" + std::to_string(y) +
           R"(], "body": {"type": "dynamic"},
      "colliders": [{"shape": "box", "size": [0.8, 1.6]}],
      "animator": {"initial": "rest", "states": {"rest": {}, "idle": {}, "run": {}, "air": {}, "jump": {}}},
      "behaviours": [{"type": "controller", "fields": {"groundCheck": "Tester/GroundCheck")" +
           (fields.empty() ? "" : ", " + fields) + R"(}}],
      "children": [{"name": "GroundCheck", "position": [0, -0.95]}]})";
}

class controller_test : public story_fixture {
protected:
    // The tester standing on a floor (grounded) or high above it, settled for a few frames.
    std::unique_ptr<test_world> place(bool grounded, const std::string& floor_layer = "Platform") {
        auto t =
            make(floor_box("Floor", -10, 10, 0, floor_layer) + "," + tester(grounded ? 0.81f : 8),
                 "elsewhere");
        // These frames let the animator leave "rest" before a test reads it. In the air the tester
        // is already falling when they end.
        t->frames(3);
        return t;
    }
    static vec2 velocity(test_world& t) { return t.w.find("Tester")->body()->velocity(); }
    static std::string state(test_world& t) { return t.w.find("Tester")->animator()->current(); }
};

TEST_F(controller_test, keys_decide_the_velocity_and_the_state_each_frame) {
    struct key_case {
        const char* what;
        std::set<std::string> keys;
        bool grounded;
        float vx;
        const char* state;  // shown at the end of the frame
        bool takes_off;     // vy set to the jump speed
    };
    const key_case cases[] = {
        {"nothing on the ground", {}, true, 0, "idle", false},
        {"nothing in the air", {}, false, 0, "air", false},
        {"d", {"d"}, true, 5, "run", false},
        {"right arrow", {"right"}, true, 5, "run", false},
        {"a", {"a"}, true, -5, "run", false},
        {"left arrow", {"left"}, true, -5, "run", false},
        {"d and a: right wins", {"d", "a"}, true, 5, "run", false},
        {"right and left: right wins", {"right", "left"}, true, 5, "run", false},
        {"a and right: right wins", {"a", "right"}, true, 5, "run", false},
        {"running in the air shows air", {"d"}, false, 5, "air", false},
        {"space on the ground", {"space"}, true, 0, "jump", true},
        {"space while running", {"space", "a"}, true, -5, "jump", true},
        {"space in the air", {"space"}, false, 0, "air", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = place(c.grounded);
        // Read before the key is fed, because the airborne cases compare the next frame's speed
        // with this one.
        const float vy_before = velocity(*t).y;
        std::string script;
        // A std::set iterates in sorted order, so {"d", "a"} is fed as a and then d, whatever
        // order the table uses. All keys of a case go down at the same script time.
        for (const auto& k : c.keys) script += "0 key down " + k + "\n";
        feed(t->w, script, t->w.time());
        t->frames(1);
        EXPECT_EQ(velocity(*t).x, c.vx);
        EXPECT_EQ(state(*t), c.state);
        if (c.takes_off) {
            // Compared exactly, so a take-off speed reduced by even one frame of gravity would
            // fail. The resting case below allows a small residue instead.
            EXPECT_EQ(velocity(*t).y, 5) << "the default jump, exactly";
        } else if (c.grounded) {
            EXPECT_NEAR(velocity(*t).y, 0, 1e-3);
        } else {
            EXPECT_LT(velocity(*t).y, vy_before) << "only gravity acts";
        }
    }
}

TEST_F(controller_test, holding_space_gives_the_same_take_off_speed) {
    auto t = place(true);
    // The key goes down once and is never released, so space stays held for all 60 frames. A
    // take-off that added to the current speed would push the maximum above 5.
    feed(t->w, "0 key down space\n", t->w.time());
    float highest = 0;
    for (int i = 0; i < 60; ++i) {
        t->frames(1);
        highest = std::max(highest, velocity(*t).y);
    }
    EXPECT_EQ(highest, 5);
}

// With no layer named "Platform" the mask selects layer 31 alone.
TEST_F(controller_test, without_a_platform_layer_the_ground_test_looks_at_layer_31) {
    // The project file has to be replaced before place() builds a world from it. Both floors below
    // have the same geometry, so the differing states come from the layer alone.
    files.file("project.json", story_project(false));
    auto on_31 = place(true, "Floor31");
    EXPECT_EQ(state(*on_31), "idle");
    auto on_ground = place(true, "Ground");
    EXPECT_EQ(state(*on_ground), "air") << "standing, but not on layer 31";
}

}  // namespace
}  // namespace kairon::testing
