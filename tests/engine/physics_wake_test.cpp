#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace {

// Two boxes come to rest on the ground, far apart, and fall asleep; then game code moves one
// into the other. It must wake and be pushed out, whichever body was moved.
TEST(physics_wake, a_sleeping_body_moved_by_game_code_meets_what_it_is_moved_into) {
    kairon::catalogue types;
    kairon::asset_library assets;
    const auto scene = kairon::parse_scene(R"({"entities": [
        {"name": "Ground", "colliders": [{"shape": "box", "size": [40, 1]}], "position": [0, -0.5]},
        {"name": "A", "position": [-5, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]},
        {"name": "B", "position": [5, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]}
    ]})",
                                           "wake.json", "wake", assets, types);
    kairon::world w(assets, types);
    w.load_scene_now(*scene, -1);
    for (int i = 0; i < 120; ++i) w.frame(1.0f / 60);  // two seconds: both asleep

    auto a = w.find("A");
    auto b = w.find("B");
    a->set_position({b->position().x - 0.5f, b->position().y, 0});
    for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);

    EXPECT_GT(std::fabs(b->position().x - a->position().x), 0.95f);
}

}  // namespace

namespace {

class trigger_counter : public kairon::behaviour {
public:
    int begins = 0;
    static void describe(kairon::type_builder<trigger_counter>&) {}
    void on_trigger_begin(const kairon::collider_ref&) override { ++begins; }
};

// A resting body's child trigger, switched on while it overlaps another resting body, must
// report the overlap: a strike from a fighter standing still still lands.
TEST(physics_wake, a_trigger_switched_on_between_two_sleeping_bodies_reports_its_overlap) {
    kairon::catalogue types;
    types.add<trigger_counter>("trigger_counter");
    kairon::asset_library assets;
    const auto scene = kairon::parse_scene(R"({"entities": [
        {"name": "Ground", "colliders": [{"shape": "box", "size": [40, 1]}], "position": [0, -0.5]},
        {"name": "A", "position": [0, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}],
         "behaviours": [{"type": "trigger_counter"}],
         "children": [{"name": "Reach", "active": false, "position": [1.5, 0],
                       "colliders": [{"shape": "box", "size": [2, 0.8], "trigger": true, "density": 0}]}]},
        {"name": "B", "position": [2.2, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]}
    ]})",
                                           "wake.json", "wake", assets, types);
    kairon::world w(assets, types);
    w.load_scene_now(*scene, -1);
    for (int i = 0; i < 120; ++i) w.frame(1.0f / 60);

    auto a = w.find("A");
    w.find("A/Reach")->set_active(true);
    for (int i = 0; i < 5; ++i) w.frame(1.0f / 60);

    EXPECT_EQ(a->get<trigger_counter>()->begins, 1);
}

}  // namespace

namespace {

// Once every body sleeps, Box2D is not stepped until game code changes something that reaches
// it. Each change runs in two worlds side by side: one that comes to rest, and the same world
// with a far-off mover that never sleeps, so every step runs. The boxes must agree to the bit.
struct rest_case {
    const char* name;
    void (*change)(kairon::world& w);
};

std::unique_ptr<kairon::world> rest_world(kairon::asset_library& assets, kairon::catalogue& types,
                                          bool restless) {
    std::string scene = R"({"entities": [
        {"name": "Ground", "colliders": [{"shape": "box", "size": [40, 1]}], "position": [0, -0.5]},
        {"name": "A", "position": [-3, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]},
        {"name": "B", "position": [3, 0.5], "body": {}, "colliders": [{"shape": "box", "size": [1, 1]}]},
        {"name": "Drop", "active": false, "position": [3.3, 4], "body": {},
         "colliders": [{"shape": "box", "size": [1, 1]}]})";
    if (restless)
        scene += R"(, {"name": "Mover", "position": [1000, 0], "body": {"type": "kinematic"},
                      "colliders": [{"shape": "circle", "radius": 0.5}]})";
    scene += "]}";
    const auto s = kairon::parse_scene(scene, "rest.json", "rest", assets, types);
    auto w = std::make_unique<kairon::world>(assets, types);
    w->load_scene_now(*s, -1);
    if (restless) w->find("Mover")->body()->set_velocity({1, 0});
    return w;
}

TEST(physics_rest, a_world_at_rest_is_not_stepped_and_wakes_exactly_as_a_stepped_one) {
    const rest_case cases[] = {
        {"moved into another",
         [](kairon::world& w) {
             w.find("A")->set_position({2.4f, 0.5f, 0});
         }},
        {"given a velocity",
         [](kairon::world& w) {
             w.find("A")->body()->set_velocity({4, 3});
         }},
        {"switched on above another", [](kairon::world& w) { w.find("Drop")->set_active(true); }},
    };
    for (const rest_case& c : cases) {
        SCOPED_TRACE(c.name);
        kairon::catalogue types;
        kairon::asset_library assets;
        auto resting = rest_world(assets, types, false);
        auto stepped = rest_world(assets, types, true);
        for (int i = 0; i < 120; ++i) {
            resting->frame(1.0f / 60);
            stepped->frame(1.0f / 60);
        }
        ASSERT_TRUE(resting->physics().at_rest());
        ASSERT_FALSE(stepped->physics().at_rest());
        const auto steps = resting->physics().steps_run();
        resting->frame(1.0f / 60);
        stepped->frame(1.0f / 60);
        EXPECT_EQ(resting->physics().steps_run(), steps) << "a step at rest";

        c.change(*resting);
        c.change(*stepped);
        for (int i = 0; i < 120; ++i) {
            resting->frame(1.0f / 60);
            stepped->frame(1.0f / 60);
            for (const char* name : {"A", "B", "Drop"}) {
                const kairon::vec3 r = resting->find(name)->position();
                const kairon::vec3 s = stepped->find(name)->position();
                ASSERT_TRUE(r.x == s.x && r.y == s.y) << name << " at frame " << i;
            }
        }
        EXPECT_GT(resting->physics().steps_run(), steps + 10);
    }
}

}  // namespace
