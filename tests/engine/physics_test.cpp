// Bodies, colliders, triggers and contacts, mirrored children, and casts with layer masks.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

// Log lines that hold `part`.
std::vector<std::string> logs_with(const recorder& r, const std::string& part) {
    // Matches a substring and keeps the logged order: "trigger+" picks begins only, while
    // "trigger" or "contact" picks begins and ends alike.
    std::vector<std::string> out;
    for (const auto& l : r.of("log"))
        if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
}

class physics_test : public ::testing::Test {
protected:
    // script() is static and can outlive a single test, so what one test puts there must not reach
    // the next.
    void TearDown() override { scripted::script().clear(); }
    // No frame is asked for here, so a test can set velocities before it starts the clock. The
    // returned world belongs to the test body and is gone before TearDown runs and before files is
    // destroyed.
    std::unique_ptr<test_world> make(const std::string& scene) {
        files.project({"a"}).file("scenes/a.json", scene);
        auto t = std::make_unique<test_world>(test_catalogue(), files.load(test_catalogue()));
        t->w.load_scene_now("a");
        return t;
    }
    test_assets files;
};

// A trigger on a child without a body of its own rides on its parent's body: its events go
// to the child's behaviours and to the parent's; a static region hears about the fighter.
TEST_F(physics_test, trigger_events_reach_the_collider_entity_and_its_body_owner) {
    // At speed 5 the hit box, front edge at x = -1.75, meets Region's edge at -0.5 after 0.25 s;
    // the runner's own box, front at -2.5, follows after 0.4 s. The first meeting is told to
    // HitBox, to Runner as owner of the body and to Region, the second to Runner and Region: five
    // lines in all.
    auto t = make(R"({"entities": [
      {"name": "Runner", "position": [-3, 0], "body": {"type": "dynamic", "gravity_scale": 0},
       "colliders": [{"shape": "box", "size": [1, 1]}],
       "behaviours": [{"type": "scripted", "fields": {"verbose": true}}],
       "children": [{"name": "HitBox", "position": [1, 0], "colliders": [{"shape": "box", "size": [0.5, 0.5], "trigger": true}],
                     "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]}]},
      {"name": "Region", "position": [0, 0], "colliders": [{"shape": "box", "size": [1, 4], "trigger": true}],
       "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]}
    ]})");
    t->w.find("Runner")->body()->set_velocity({5, 0});
    t->rec.clear();
    t->until(0.6);
    std::vector<std::string> begins = logs_with(t->rec, "trigger+");
    // The hit box enters first; then the runner's own body collider.
    const std::vector<std::string> expected = {"HitBox trigger+ Region", "Runner trigger+ Region",
                                               "Region trigger+ HitBox", "Runner trigger+ Region",
                                               "Region trigger+ Runner"};
    // Sorting leaves the order of delivery open but keeps duplicates: Runner must log Region
    // twice, once for each collider on its body.
    std::vector<std::string> sorted_begins = begins, sorted_expected = expected;
    std::sort(sorted_begins.begin(), sorted_begins.end());
    std::sort(sorted_expected.begin(), sorted_expected.end());
    EXPECT_EQ(sorted_begins, sorted_expected);
}

// The ball's radius is 0.5 and the edge lies at y = 0, so its centre rests near 0.5. The second
// check reads the whole log again, so a repeated begin or end would show.
TEST_F(physics_test, solid_contacts_begin_and_end) {
    auto t = make(R"({"entities": [
      {"name": "Floor", "layer": "Platform", "colliders": [{"shape": "edge_chain", "points": [[-5, 0], [5, 0]]}]},
      {"name": "Ball", "position": [0, 2], "body": {"type": "dynamic"}, "colliders": [{"shape": "circle", "radius": 0.5}],
       "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]}
    ]})");
    t->until(1.5);
    EXPECT_EQ(logs_with(t->rec, "contact"), std::vector<std::string>{"Ball contact+ Floor"})
        << "one begin while it rests";
    EXPECT_NEAR(t->w.find("Ball")->position().y, 0.5f, 0.05f);
    t->w.find("Ball")->body()->set_velocity({0, 8});
    t->until(1.8);
    EXPECT_EQ(logs_with(t->rec, "contact"),
              (std::vector<std::string>{"Ball contact+ Floor", "Ball contact- Floor"}));
}

// Half a turn about y negates x and leaves y alone: FirePoint at local (2, 1) lands on (-2, 1),
// and up still points up. Blade spans x from 1 to 2 facing right and from -2 to -1 when turned, so
// each ray comes from outside and meets its outer face.
TEST_F(physics_test, a_turned_entity_mirrors_its_children_and_their_colliders) {
    auto t = make(R"({"entities": [
      {"name": "Fighter", "position": [0, 0], "rotation": [0, -180, 0], "body": {"type": "kinematic"},
       "children": [{"name": "FirePoint", "position": [2, 1]},
                    {"name": "Blade", "position": [1.5, 0], "colliders": [{"shape": "box", "size": [1, 1]}]}]}
    ]})");
    ref<entity> fighter = t->w.find("Fighter");
    ref<entity> fire = t->w.find("Fighter/FirePoint");
    EXPECT_FLOAT_EQ(fire->position().x, -2);
    EXPECT_FLOAT_EQ(fire->position().y, 1);
    EXPECT_FLOAT_EQ(fire->rotation().y, -180);
    EXPECT_FLOAT_EQ(fighter->right().x, -1);
    EXPECT_FLOAT_EQ(fighter->up().y, 1);
    const std::uint32_t all = 0xffffffffu;
    // The blade's collider sits on the left while turned...
    auto left = t->w.ray_cast({-5, 0}, {1, 0}, 10, all);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->collider.entity()->name(), "Blade");
    EXPECT_NEAR(left->point.x, -2.0f, 1e-4);
    // ...and on the right once the fighter faces right again (reshaped before the next step).
    fighter->set_rotation({0, 0, 0});
    // The cast asks the physics world, which takes over the new rotation when a frame runs, so the
    // frames must come first.
    t->frames(2);
    auto right = t->w.ray_cast({5, 0}, {-1, 0}, 10, all);
    ASSERT_TRUE(right);
    EXPECT_NEAR(right->point.x, 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(fire->position().x, 2);
    // Translate follows the entity's own frame.
    fighter->set_rotation({0, -180, 0});
    fighter->translate({1, 0, 0});
    EXPECT_FLOAT_EQ(fighter->position().x, -1);
}

// A child whose collider has a body of its own (the automatic static one, or its own
// kinematic body) follows when game code moves or turns its parent, at the next step.
TEST_F(physics_test, a_child_with_its_own_body_follows_its_moved_or_turned_parent) {
    // Wall is 1 wide and sits 2 to the right of Mover. With Mover at x = 10 it is centred on 12,
    // left face at 11.5; turned, it is centred on -2, left face at -2.5. A collider left behind
    // would be met at 1.5, which fits neither.
    struct follow_case {
        const char* what;
        // Spliced in right after the position, so a body has to bring its own leading comma.
        const char* child_body;  // JSON of the child's body, or empty: the automatic static one
        bool turn;               // turn the parent around instead of moving it
        float expect_x;          // the child's collider face met by a ray from the left
    } cases[] = {
        {"static child, parent moved", "", false, 11.5f},
        {"static child, parent turned", "", true, -2.5f},
        {"kinematic child, parent moved", R"(, "body": {"type": "kinematic"})", false, 11.5f},
        {"kinematic child, parent turned", R"(, "body": {"type": "kinematic"})", true, -2.5f},
    };
    for (const auto& c : cases) {
        test_assets scene_files;
        scene_files.project({"a"}).file("scenes/a.json",
                                        std::string(R"({"entities": [
          {"name": "Mover", "children": [{"name": "Wall", "position": [2, 0])") +
                                            c.child_body +
                                            R"(, "colliders": [{"shape": "box", "size": [1, 1]}]}]}
        ]})");
        test_world t(test_catalogue(), scene_files.load(test_catalogue()));
        t.w.load_scene_now("a");
        // Runs once with the parent in its first place, so the change comes after a frame rather
        // than straight after loading.
        t.frames(1);
        ref<entity> mover = t.w.find("Mover");
        if (c.turn)
            mover->set_rotation({0, -180, 0});
        else
            mover->set_position({10, 0, 0});
        t.frames(2);
        auto hit = t.w.ray_cast({-20, 0}, {1, 0}, 40, 0xffffffffu);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider.entity()->name(), "Wall") << c.what;
        EXPECT_NEAR(hit->point.x, c.expect_x, 1e-4) << c.what;
    }
}

// Along y = 0 a ray from the origin reaches Ghost at x = 0.5, Near at 1.5 and Far at 4.5. Ghost is
// passed over even when the mask selects its layer, Platform. The row ending at 1.2 stops inside
// Ghost, short of Near. A ray that starts inside Near does not report it on the way out. Going
// down from (0.5, 0), raycast_mask passes over Ignored and reaches Top.
TEST_F(physics_test, casts_report_the_nearest_collider_on_the_masked_layers) {
    auto t = make(R"({"entities": [
      {"name": "Near", "layer": "Enemy", "position": [2, 0], "colliders": [{"shape": "box", "size": [1, 1]}]},
      {"name": "Far", "layer": "Platform", "position": [5, 0], "colliders": [{"shape": "box", "size": [1, 1]}]},
      {"name": "Ghost", "layer": "Platform", "position": [1, 0], "colliders": [{"shape": "box", "size": [1, 1], "trigger": true}]},
      {"name": "Ignored", "layer": "Ignore Raycast", "position": [0.5, -3], "colliders": [{"shape": "box", "size": [1, 1]}]},
      {"name": "Top", "layer": "Default", "position": [0.5, -6], "colliders": [{"shape": "box", "size": [1, 1]}]}
    ]})");
    world& w = t->w;
    const std::uint32_t platform = layer_mask(w.layer("Platform"));
    struct cast_case {
        const char* what;
        vec2 from, to;
        std::uint32_t mask;
        const char* expect;  // nullptr: no hit
    } cases[] = {
        {"nearest of all", {0, 0}, {10, 0}, 0xffffffffu, "Near"},
        {"only the platform layer", {0, 0}, {10, 0}, platform, "Far"},
        {"short of everything", {0, 0}, {1.2f, 0}, 0xffffffffu, nullptr},  // triggers are not met
        {"from inside a collider", {2, 0}, {2, 5}, 0xffffffffu, nullptr},
        {"past the ignored layer", {0.5f, 0}, {0.5f, -10}, w.raycast_mask(), "Top"},
        {"no such layer selects layer 31",
         {0, 0},
         {10, 0},
         layer_mask(w.layer("NoSuchLayer")),
         nullptr},
        {"an empty ray", {0, 0}, {0, 0}, 0xffffffffu, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = w.line_cast(c.from, c.to, c.mask);
        if (!c.expect) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        // ASSERT ends the whole test at a missing hit, because the next line dereferences it;
        // later rows then do not run.
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider.entity()->name(), c.expect) << c.what;
    }
    // An unknown name gives -1, whose mask is bit 31 alone, so a misspelt layer meets nothing as
    // long as no collider is on layer 31.
    EXPECT_EQ(w.layer("NoSuchLayer"), -1);
    EXPECT_EQ(layer_mask(-1), 1u << 31);
    auto down = w.ray_cast({0.5f, 0}, {0, -2}, 10, w.raycast_mask());  // direction is normalised
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider.entity()->name(), "Top");
    // The direction's length of 2 does not scale the result: 5.5 is the plain distance from y = 0
    // to Top's upper face. A reach of 5.4 ends 0.1 before it, so the next cast finds nothing.
    EXPECT_NEAR(down->distance, 5.5f, 1e-4);
    EXPECT_FALSE(w.ray_cast({0.5f, 0}, {0, -1}, 5.4f, w.raycast_mask()));
}

TEST_F(physics_test, the_layer_matrix_keeps_layers_apart_and_inactive_colliders_meet_nothing) {
    auto t = make(R"({"entities": [
      {"name": "Wall", "layer": "Player", "position": [3, 0], "colliders": [{"shape": "box", "size": [1, 4], "trigger": true}],
       "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]},
      {"name": "Shot", "layer": "Shot", "position": [0, 0], "body": {"type": "dynamic", "gravity_scale": 0},
       "colliders": [{"shape": "circle", "radius": 0.2, "trigger": true}]},
      {"name": "Sleeper", "active": false, "position": [0, 1], "body": {"type": "dynamic", "gravity_scale": 0},
       "colliders": [{"shape": "circle", "radius": 0.2}]}
    ]})");
    t->w.find("Shot")->body()->set_velocity({10, 0});
    // An inactive entity is still found and its body can still be given a velocity. Its path at y
    // = 1 would cross the wall too, which reaches from -2 to 2.
    t->w.find("Sleeper")->body()->set_velocity({10, 0});
    t->until(1.0);
    EXPECT_TRUE(logs_with(t->rec, "trigger").empty()) << "Shot and Player layers never meet";
    EXPECT_GT(t->w.find("Shot")->position().x, 5);
    EXPECT_FLOAT_EQ(t->w.find("Sleeper")->position().x, 0) << "an inactive body does not move";
}

}  // namespace
}  // namespace kairon::testing
