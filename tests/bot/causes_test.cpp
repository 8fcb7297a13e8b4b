// How a lost life is explained from what was visible: a small scene whose fighter, bar, foe,
// hit box, shot and fall detector the test moves by hand between two sights.
#include <gtest/gtest.h>

#include "bot/match.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::bot {
namespace {

// Gravity is off for the fighter, so nothing moves unless a stage moves it. The fighter's box
// spans x -0.5 to 0.5 and y 0 to 2; the boss starts far off at x 7 to 9 with its hit box inactive,
// and the pit's top is at y -5. The stages' coordinates depend on these sizes.
const char* k_scene = R"({"entities": [
  {"name": "Kairon", "tag": "Player", "layer": "Player", "position": [0, 1],
   "body": {"type": "dynamic", "gravity_scale": 0}, "colliders": [{"shape": "box", "size": [1, 2]}]},
  {"name": "Bar", "ui": {"anchor": "top-left", "offset": [200, -60], "size": [300, 20], "slider": {"min": 0, "max": 100, "value": 100}},
   "children": [{"name": "Label", "ui": {"anchor": "top-left", "offset": [200, -40], "size": [300, 20], "text": {"text": "KAIRON"}}}]},
  {"name": "Boss", "tag": "enemy", "layer": "Enemy", "position": [8, 1],
   "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [2, 2]}],
   "children": [{"name": "HitBox", "active": false, "position": [-1.5, 0], "colliders": [{"shape": "box", "size": [1, 1], "trigger": true}]}]},
  {"name": "Pit", "tag": "fallDetector", "position": [0, -6], "colliders": [{"shape": "box", "size": [20, 2], "trigger": true}]}
]})";

// The test finds the live shot by its template key, "bolt", which comes from the file name, not by
// the entity's name, "Bolt".
const char* k_bolt =
    R"({"name": "Bolt", "layer": "Shot", "body": {"type": "dynamic", "gravity_scale": 0},
  "colliders": [{"shape": "circle", "radius": 0.3, "trigger": true}]})";

struct case_ {
    const char* name;
    void (*stage)(world& w);  // sets the scene up for the loss, between two sights
    bool empty_bar;           // the loss empties the bar (else the fighter just vanishes)
    const char* expected;
};

// The shot's near edge is at x 2.2, 1.7 units from the fighter. At 20 units per second one frame
// carries it about 0.33, so it never arrives by itself and the test removes it by hand.
void shot_spent(world& w) {
    auto bolt = w.instantiate(*w.assets().templates.at("bolt"), {2.5f, 1, 0}, {});
    bolt->body()->set_velocity({-20, 0});
}

void boss_blow(world& w) {
    w.find("Boss")->set_position({2.4f, 1, 0});
    w.find("Boss/HitBox")->set_active(true);
}

// The body's left edge lands on 0.5, the fighter's right edge, and the hit box stays inactive, so
// only the body is in reach.
void boss_touch(world& w) {
    w.find("Boss")->set_position({1.5f, 1, 0});
}
// The fighter's feet come to y -5.6, 0.6 below the top of the pit.
void fall(world& w) {
    w.find("Kairon")->set_position({0, -4.6f, 0});
}
void nothing(world&) {}

class causes : public ::testing::TestWithParam<case_> {};

TEST_P(causes, the_loss_is_put_down_to_what_was_near) {
    const case_& c = GetParam();
    testing::test_assets files;
    files.project({"a"}).file("scenes/a.json", k_scene).file("templates/bolt.json", k_bolt);
    testing::test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("a");
    cause_tracker tracker;
    seen_scene v;
    look(t.w, v);
    tracker.see(v);

    c.stage(t.w);
    look(t.w, v);
    tracker.see(v);
    // The shot, if any, is spent on the fighter: it goes as the bar drops.
    for (entity* e : t.w.entities())
        if (e->template_name() == "bolt") t.w.destroy(*e);
    if (c.empty_bar) t.w.find("Bar")->slider()->set_value(0);
    // Destroying only marks an entity, so a frame must pass before the next sight lacks the shot.
    t.frames(1);
    look(t.w, v);
    tracker.see(v);

    // Every case loses the fighter in this same way, so the verdict can differ only by the earlier
    // sights.
    t.w.destroy(*t.w.find("Kairon"));
    t.frames(1);
    look(t.w, v);
    // The same view is refilled for each sight, so this also checks that a fighter seen before
    // does not linger in it.
    ASSERT_FALSE(v.has_fighter);
    tracker.see(v);
    EXPECT_EQ(tracker.verdict(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(bot, causes,
                         ::testing::Values(case_{"shot", shot_spent, true, cause::shot},
                                           case_{"blow", boss_blow, true, cause::blow},
                                           case_{"touch", boss_touch, true, cause::touch},
                                           case_{"fall", fall, false, cause::fall},
                                           case_{"unseen", nothing, true, cause::unknown}),
                         [](const auto& p) { return std::string(p.param.name); });

// The fighter stands left of its foe, so sides alone would give it the left bar, 800. The
// differing maxima show which bar went to whom.
TEST(view, bars_go_to_their_owners_by_label_and_else_by_side) {
    testing::test_assets files;
    files.project({"a"}).file("scenes/a.json", R"({"entities": [
      {"name": "Kairon", "tag": "Player", "body": {"type": "dynamic", "gravity_scale": 0}, "colliders": [{"shape": "box", "size": [1, 2]}]},
      {"name": "Tarsk", "tag": "enemy", "position": [6, 0], "colliders": [{"shape": "box", "size": [3, 3]}]},
      {"name": "Right", "ui": {"anchor": "top-right", "offset": [-200, -60], "size": [300, 20], "slider": {"min": 0, "max": 900, "value": 900}},
       "children": [{"name": "Label", "ui": {"anchor": "top-right", "text": {"text": "KAIRON"}}}]},
      {"name": "Left", "ui": {"anchor": "top-left", "offset": [200, -60], "size": [300, 20], "slider": {"min": 0, "max": 800, "value": 800}}}
    ]})");
    testing::test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("a");
    seen_scene v;
    look(t.w, v);
    ASSERT_TRUE(v.fighter_bar && v.foe_bar);
    EXPECT_EQ(v.fighter_bar->maximum, 900);  // named by its label, though on the right
    EXPECT_EQ(v.foe_bar->maximum, 800);
    EXPECT_EQ(v.kind(), campaign::super);
    EXPECT_FALSE(v.fighter.faces_left);
}

}  // namespace
}  // namespace kairon::bot
