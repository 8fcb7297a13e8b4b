// The game manager: story quotas, the super campaign's advance, restart after death, the
// shared slot, and calls that belong to the scene that made them.
#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

using flow::GameManager;

// The manager has one audio source because using up a quota plays source 0; the later test with a
// mute manager shows what happens without it.
constexpr const char* k_scene = R"({"entities": [
  {"name": "GameManager", "audio": ["beep"], "behaviours": [{"type": "GameManager", "fields": {"health": 100}}]}]})";

// Builds a project of 17 scenes that differ in name alone, so what the manager does in each
// depends on the scene's name and its place in the build order. No scene is loaded yet: each test
// loads its own before it calls gm().
class game_manager_test : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> order;
        // The bosses come first and so take build indices 0 to 9. The scenes after them start at
        // 10, which makes level_04 number 13, as a later test expects.
        for (int i = 0; i < 10; ++i) order.push_back("boss" + std::to_string(i));
        for (const char* s : {"start2", "level_02", "level_03_halvex", "level_04", "level_final",
                              "endgame", "other"})
            order.push_back(s);
        files.project(order);
        for (const auto& s : order) files.file("scenes/" + s + ".json", k_scene);
        t = std::make_unique<test_world>(game::game_catalogue(),
                                         files.load(game::game_catalogue()));
    }
    // Looks the manager up on each call, because loading a scene replaces it. A reference kept
    // across a load would point at the old one.
    GameManager& gm() { return *GameManager::gameManager(t->w); }
    test_assets files;
    std::unique_ptr<test_world> t;
};

// Plays each story scene to one defeat short of its quota, waits, and then gives the last defeat.
// The advance is due 1 s after that, and the checks at 0.95 and 1.02 s close in on it from both
// sides.
TEST_F(game_manager_test, each_story_scene_advances_once_its_quota_is_used_up) {
    struct row {
        const char* scene;
        int quota;
        const char* next;
    } rows[] = {{"start2", 2, "level_02"},
                {"level_02", 2, "level_03_halvex"},
                {"level_03_halvex", 1, "level_04"},
                {"level_04", 3, "level_final"},
                {"level_final", 1, "endgame"}};
    for (const row& r : rows) {
        t->w.load_scene_now(r.scene);
        // Cleared after the load, so the sound and scene counts below cover just this row's own
        // advance.
        t->rec.clear();
        // For a quota of 1 this runs zero times, and the wait then checks that the scene does not
        // advance by itself.
        for (int i = 0; i < r.quota - 1; ++i) gm().level();
        // Longer than the 1 s delay, so an advance scheduled one defeat too early would show in
        // the next check.
        t->until(t->w.time() + 1.5);
        EXPECT_EQ(t->w.scene_name(), r.scene) << "one defeat short of the quota";
        const double at = t->w.time();
        gm().level();
        gm().level();  // a defeat past the quota schedules nothing more
        EXPECT_EQ(t->rec.of("sound"), std::vector<std::string>{"GameManager play 0"}) << r.scene;
        t->until(at + 0.95);
        EXPECT_EQ(t->w.scene_name(), r.scene);
        t->until(at + 1.02);
        EXPECT_EQ(t->w.scene_name(), r.next) << r.scene;
        EXPECT_EQ(t->rec.count("scene"), 1u) << r.scene;
    }
}

// A manager the scene gives no fields: what a designer gets by leaving them out.
TEST(game_manager_defaults, health_0_and_health_super_1000) {
    // Does not use the fixture, whose scenes set health to 100 and would hide the default.
    test_assets files;
    files.project({"s"}).file("scenes/s.json", R"({"entities": [
      {"name": "GameManager", "behaviours": [{"type": "GameManager"}]}]})");
    test_world t(game::game_catalogue(), files.load(game::game_catalogue()));
    t.w.load_scene_now("s");
    t.frames(1);
    const GameManager& gm = *GameManager::gameManager(t.w);
    EXPECT_EQ(gm.health, 0);
    EXPECT_EQ(gm.health_super, 1000);
}

TEST_F(game_manager_test, level_outside_the_story_changes_nothing) {
    for (const char* scene : {"boss3", "endgame", "other"}) {
        t->w.load_scene_now(scene);
        t->rec.clear();
        for (int i = 0; i < 5; ++i) gm().level();
        t->until(t->w.time() + 2);
        // An empty record means no sound, no error and no scene change during the 2 s, and the
        // first story quota below is still at its full 2.
        EXPECT_TRUE(t->rec.lines.empty()) << scene;
        EXPECT_EQ(gm().quota(0), 2);
    }
}

TEST_F(game_manager_test, a_restarted_scene_counts_its_quota_afresh) {
    t->w.load_scene_now("level_04");
    gm().level();
    gm().level();
    // Quotas are indexed in story order from 0, so 3 is level_04: its quota of 3 less two defeats
    // leaves 1.
    EXPECT_EQ(gm().quota(3), 1);
    gm().die();
    // The restart is due 2 s after the death; the extra 0.05 s leaves room for the frame it falls
    // on.
    t->until(t->w.time() + 2.05);
    EXPECT_EQ(t->rec.of("scene").back(), "- level_04 13");
    EXPECT_EQ(gm().quota(3), 3);
}

// A scene run from a file (`kairon sim --scene-file`) is in no build order; a restart loads
// that file's scene again, even when its name is a project scene's.
TEST_F(game_manager_test, a_scene_from_a_file_restarts_from_that_file) {
    // The first name is in no build order, while the second is also project scene 13. Both must
    // report -1 after the restart, which a reload by name would not do for level_04.
    for (const char* name : {"my_arena", "level_04"}) {
        SCOPED_TRACE(name);
        files.file(std::string(name) + ".json", R"({"entities": [
          {"name": "GameManager", "audio": ["beep"], "behaviours": [{"type": "GameManager"}]},
          {"name": "Marker"}]})");
        auto scene =
            load_scene_file(files.dir() + "/" + name + ".json", *t->assets, game::game_catalogue());
        t->w.load_scene_now(*scene, -1);
        t->rec.clear();
        gm().die();
        t->until(t->w.time() + 2.05);
        EXPECT_EQ(t->rec.of("scene"), std::vector<std::string>{std::string("- ") + name + " -1"});
        // The project's own scenes hold no Marker, so finding it shows which of the two was
        // loaded.
        EXPECT_TRUE(t->w.find("Marker")) << "the file's own entities are back";
        EXPECT_EQ(t->rec.count("error"), 0u);
    }
}

// The delay here is 2 s, bracketed by the checks at 1.95 and 2.02 s. By build order alone boss9
// would lead to start2, so that row shows the exception and the start2 row shows that the order
// resumes after it.
TEST_F(game_manager_test, the_super_campaign_follows_the_build_order_then_endgame) {
    // Only build index 9 leads to "endgame"; past it the build order goes on (start2 is 10).
    for (auto [from, to] : {std::pair{"boss0", "boss1"}, std::pair{"boss8", "boss9"},
                            std::pair{"boss9", "endgame"}, std::pair{"start2", "level_02"}}) {
        t->w.load_scene_now(from);
        const double at = t->w.time();
        gm().level_super();
        t->until(at + 1.95);
        EXPECT_EQ(t->w.scene_name(), from);
        t->until(at + 2.02);
        EXPECT_EQ(t->w.scene_name(), to);
    }
}

TEST_F(game_manager_test, a_pending_restart_is_dropped_by_a_scene_change) {
    t->w.load_scene_now("level_03_halvex");
    gm().die();  // restart due in 2 s
    t->until(t->w.time() + 1.0);
    gm().level();  // quota done: level_04 loads 1 s later
    t->until(t->w.time() + 3.0);
    EXPECT_EQ(t->w.scene_name(), "level_04");
    // The record is not cleared in this test: one of the two is the load at its top, the other the
    // advance to level_04.
    EXPECT_EQ(t->rec.count("scene"), 2u) << "the old manager's restart never ran";
}

TEST_F(game_manager_test,
       two_deaths_schedule_two_restarts_and_the_first_reload_discards_the_second) {
    t->w.load_scene_now("start2");
    gm().die();
    t->frames(3);
    gm().die();
    // Runs past the time of the second restart as well, which is due three frames after the first,
    // so a restart that survived the reload would be counted.
    t->until(t->w.time() + 3);
    // The test's own load and the first restart; the second belonged to the manager that the
    // reload removed.
    EXPECT_EQ(t->rec.count("scene"), 2u);
}

TEST_F(game_manager_test, a_second_manager_removes_itself_and_the_first_keeps_the_slot) {
    files.file("scenes/other.json", R"({"entities": [
      {"name": "First", "audio": ["beep"], "behaviours": [{"type": "GameManager"}]},
      {"name": "Second", "audio": ["beep"], "behaviours": [{"type": "GameManager"}]}]})");
    // A world of its own, since the one from SetUp had loaded its assets before other.json was
    // rewritten.
    test_world w2(game::game_catalogue(), files.load(game::game_catalogue()));
    w2.w.load_scene_now("other");
    // The slot is settled during the load, in entity order, before any frame has run. Second's
    // absence is checked after a frame.
    EXPECT_EQ(GameManager::gameManager(w2.w)->self().name(), "First");
    w2.frames(1);
    EXPECT_FALSE(w2.w.find("Second"));
    // A manager whose scene went counts as absent: the next scene's manager takes the slot.
    w2.w.load_scene_now("start2");
    EXPECT_EQ(GameManager::gameManager(w2.w)->self().name(), "GameManager");
}

TEST_F(game_manager_test, a_manager_without_audio_fails_at_the_quota_sound_only) {
    files.file("scenes/start2.json",
               R"({"entities": [{"name": "Mute", "behaviours": [{"type": "GameManager"}]}]})");
    test_world w2(game::game_catalogue(), files.load(game::game_catalogue()));
    w2.w.load_scene_now("start2");
    // The start already reports the lacking audio source, but the manager still holds the slot, as
    // the calls below reach it.
    EXPECT_EQ(w2.rec.of("error"),
              std::vector<std::string>{
                  "Mute missing reference: GameManager.audio1 (no audio source 0 on \"Mute\")"});
    GameManager::gameManager(w2.w)->level();
    // The quota of start2 is 2, so this second defeat reaches the sound. The test calls the method
    // directly, outside an event of the world, so the exception arrives here instead of becoming
    // an error line.
    EXPECT_THROW(GameManager::gameManager(w2.w)->level(),
                 missing_reference);  // at the sound, before the loader
    // The throw came before the advance was scheduled, so the scene is the same long after the
    // usual 1 s delay.
    w2.until(w2.w.time() + 2);
    EXPECT_EQ(w2.w.scene_name(), "start2");
}

}  // namespace
}  // namespace kairon::testing
