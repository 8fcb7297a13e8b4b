// What a HUD label shows: the display name of the entity it names, from the entity's template
// or its instance, else the label's own text, which the game keeps whatever the window shows.
#include "frontend/ui/shown_name.h"

#include <gtest/gtest.h>

#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

TEST(shown_name, a_label_shows_the_display_name_of_the_entity_it_names) {
    test_assets files;
    files.project({"a"})
        .file("templates/foe.json", R"({"name": "GreyFoe", "display_name": "Grey Warden"})")
        .file("scenes/a.json", R"({"entities": [
      {"template": "foe", "name": "Foe"},
      {"template": "foe", "name": "Other", "display_name": "Ash Warden"},
      {"name": "Plain"},
      {"name": "L1", "ui": {"text": {"text": "FOE", "name_of": "Foe"}}},
      {"name": "L2", "ui": {"text": {"text": "OTHER", "name_of": "Other"}}},
      {"name": "L3", "ui": {"text": {"text": "PLAIN", "name_of": "Plain"}}},
      {"name": "L4", "ui": {"text": {"text": "GONE", "name_of": "Missing"}}},
      {"name": "L5", "ui": {"text": {"text": "OWN"}}}]})");
    test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("a");
    const struct {
        const char* label;
        const char* shown;
    } cases[] = {
        {"L1", "Grey Warden"},  // from the template
        {"L2", "Ash Warden"},   // the instance's own
        {"L3", "PLAIN"},        // the named entity has none
        {"L4", "GONE"},         // nothing of that name
        {"L5", "OWN"},          // names nobody
    };
    for (const auto& c : cases) {
        const entity* label = t.w.find(c.label).get();
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(frontend::shown_text(t.w, *label), c.shown) << c.label;
    }
    // The game still goes by the names and the texts.
    EXPECT_EQ(t.w.find("Foe")->template_name(), "foe");
    EXPECT_EQ(t.w.find("L1")->ui_text(), "FOE");
}

TEST(shown_name, every_duel_names_its_boss_and_the_fighter_properly) {
    const struct {
        const char* scene;
        const char* boss;
    } duels[] = {
        {"super_tarsk", "Tarsk"},
        {"super_ferroblack", "Ferroblack"},
        {"super_pelvor", "Pelvor"},
        {"super_goldenmordak", "Golden Mordak"},
        {"super_drevan", "Drevan"},
        {"super_ulrik", "Ulrik"},
        {"super_ulrikfull", "Ulrik Unbound"},
        {"super_gundarnormal", "Gundar"},
        {"super_gundarblaze", "Gundar Ablaze"},
        {"super_gundar", "Gundar, Last of All"},
    };
    for (const auto& d : duels) {
        world w(game_assets(), game::game_catalogue(), 1);
        w.load_scene_now(d.scene);
        w.frame(1.0f / 60);
        const entity* boss = w.find("BossBar/Label").get();
        const entity* fighter = w.find("PlayerBar/Label").get();
        ASSERT_NE(boss, nullptr) << d.scene;
        ASSERT_NE(fighter, nullptr) << d.scene;
        EXPECT_EQ(frontend::shown_text(w, *boss), d.boss) << d.scene;
        EXPECT_EQ(frontend::shown_text(w, *fighter), "Kairon") << d.scene;
    }
}

}  // namespace
}  // namespace kairon::testing
