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
