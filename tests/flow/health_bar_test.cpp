/*
 * Drives a health bar inside a small scene built from inline JSON and reads the result back from
 * the slider and the fill image. Both tests follow one path: write the scene, load it through the
 * game catalogue, find the entity, call the bar, then check the widgets. The second scene leaves
 * out the fill to show how far a call gets before it throws.
 */
#include "flow/health_bar.h"

#include <gtest/gtest.h>

#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

TEST(health_bar, fills_and_colours_follow_the_health) {
    test_assets files;
    files.project({"a"}).file("scenes/a.json", R"({"entities": [
      {"name": "Bar", "ui": {"slider": {"min": 0, "max": 1, "value": 1}},
       "behaviours": [{"type": "health_bar", "fields": {"slider": "Bar", "fill": "Bar/Fill",
         "gradient": [{"time": 0, "colour": "#ff0000"}, {"time": 0.5, "colour": "#ffff00"}, {"time": 1, "colour": "#00ff00"}]}}],
       "children": [{"name": "Fill", "ui": {"image": {}}}]}]})");
    test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("a");
    auto bar = t.w.find("Bar")->get<flow::health_bar>();
    auto slider = t.w.find("Bar")->slider();
    auto fill = t.w.find("Bar/Fill")->image();
    // Rows run in order on one bar, so the later ones rely on the maximum of 1000 set by the
    // first. At 750 the fraction is 0.75, halfway between the yellow key at 0.5 and the green key
    // at 1, which gives red 0.5 and green 1.
    struct step {
        bool max;
        int health;
        float value, normalised;
        colour c;
    } steps[] = {
        {true, 1000, 1000, 1, {0, 1, 0, 1}},
        {false, 500, 500, 0.5f, {1, 1, 0, 1}},
        {false, 750, 750, 0.75f, {0.5f, 1, 0, 1}},
        {false, -20, 0, 0, {1, 0, 0, 1}},  // kept within the range: an empty bar
        {false, 1200, 1000, 1, {0, 1, 0, 1}},
    };
    for (const step& s : steps) {
        if (s.max)
            bar->SetMaxHealth(s.health);
        else
            bar->SetHealth(s.health);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.health;
        EXPECT_FLOAT_EQ(slider->normalised(), s.normalised) << s.health;
        EXPECT_FLOAT_EQ(fill->tint().r, s.c.r) << s.health;
        EXPECT_FLOAT_EQ(fill->tint().g, s.c.g) << s.health;
        EXPECT_FLOAT_EQ(fill->tint().b, s.c.b) << s.health;
    }
}

TEST(health_bar, stops_at_the_first_missing_part) {
    test_assets files;
    files.project({"a"}).file("scenes/a.json", R"({"entities": [
      {"name": "Bar", "ui": {"slider": {}}, "behaviours": [{"type": "health_bar", "fields": {"slider": "Bar"}}]}]})");
    test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("a");
    auto bar = t.w.find("Bar")->get<flow::health_bar>();
    // The slider is set before the fill is needed, so the throw leaves 300 as both maximum and
    // value.
    EXPECT_THROW(bar->SetMaxHealth(300), missing_reference);
    EXPECT_FLOAT_EQ(t.w.find("Bar")->slider()->maximum(), 300)
        << "the steps before the missing fill stay done";
    EXPECT_FLOAT_EQ(t.w.find("Bar")->slider()->value(), 300);
}

}  // namespace
}  // namespace kairon::testing
