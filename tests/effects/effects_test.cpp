// The explosion, the death effect and the transformation.
#include <gtest/gtest.h>

#include "effects/deatheffect.h"
#include "engine/asset_source.h"
#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

// Runs the effect behaviours in a real world and checks how they move, what they spawn and when
// they go. The fixture writes small templates and a scene to test files, loads them with the
// game's catalogue and enters the scene; the tests then step the world and read its entities and
// the recorder. Lifetimes are checked by looking just before and just after the expected end. A
// last test does the same with the game's own templates, through a source that adds a scene to the
// real assets.
class effects_test : public ::testing::Test {
protected:
    void SetUp() override {
        // The two explosion templates differ only in speed: boom leaves it at the behaviour's
        // default, which the tests expect to be 20, and still_boom sets it to 0.
        files.project({"a"})
            .file("templates/boom.json",
                  R"({"name": "Boom", "body": {"type": "dynamic", "gravity_scale": 0},
                "animator": {"states": {"explosao": {"length": 0.7, "loop": false}}},
                "behaviours": [{"type": "explosao_script", "fields": {"rb": "."}}]})")
            .file("templates/still_boom.json",
                  R"({"name": "Still", "body": {"type": "dynamic", "gravity_scale": 0},
                "animator": {"states": {"explosao": {"length": 0.7, "loop": false}}},
                "behaviours": [{"type": "explosao_script", "fields": {"rb": ".", "speed": 0}}]})")
            .file("templates/debris.json", R"({"name": "Debris"})")
            .file("scenes/a.json", R"({"entities": [
              {"name": "Crate", "position": [3, 4], "rotation": [0, -180, 30],
               "behaviours": [{"type": "deatheffect", "fields": {"deathEffect": "debris"}}]},
              {"name": "Intro", "animator": {"states": {"intro": {"length": 1}}}, "behaviours": [{"type": "transformacao"}]}]})");
        t = std::make_unique<test_world>(game::game_catalogue(),
                                         files.load(game::game_catalogue()));
        t->w.load_scene_now("a");
    }
    // Declared before the world, so it is destroyed after it.
    test_assets files;
    std::unique_ptr<test_world> t;
};

// A quarter turn about z carries up (0, 1) to (-1, 0), hence the velocity (-20, 0). A half turn
// about y leaves the up axis as it is, so that launch still goes straight up.
TEST_F(effects_test, an_explosion_flies_along_its_up_axis_and_goes_after_0_7_s) {
    struct launch {
        const char* tmpl;
        vec3 rotation;
        vec2 velocity;
    } cases[] = {{"boom", {0, 0, 0}, {0, 20}},
                 {"boom", {0, -180, 0}, {0, 20}},
                 {"boom", {0, 0, 90}, {-20, 0}},
                 {"still_boom", {0, 0, 0}, {0, 0}}};
    for (const launch& c : cases) {
        ref<entity> e = t->w.instantiate(*t->assets->templates.at(c.tmpl), {0, 0, 0}, c.rotation);
        t->frames(1);  // starts
        // Taken after the starting frame, since the 0.7 s count from the start and each case
        // begins later than the one before.
        const double at = t->w.time();
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->body()->velocity().x, c.velocity.x, 1e-4) << c.tmpl;
        EXPECT_NEAR(e->body()->velocity().y, c.velocity.y, 1e-4) << c.tmpl;
        EXPECT_EQ(e->animator()->current(), "explosao");
        // The two looks are 0.02 s to either side of 0.7, a little more than one frame of 1/60 s,
        // so rounding to whole frames cannot upset them.
        t->until(at + 0.68);
        EXPECT_TRUE(e);
        t->until(at + 0.72);
        EXPECT_FALSE(e) << "gone 0.7 s after it started";
    }
    // Entry 0 is the line the Intro entity logs as the scene loads, so entry 1 is the first
    // explosion's.
    EXPECT_EQ(t->rec.of("log")[1], "Boom morreu");
}

// The crate starts at 100: 99 leaves 1, 0 changes nothing, and -10 adds 10, giving 11. The next 11
// brings it to exactly 0 and the 5 after it to -5, and each of these two calls spawns an effect.
TEST_F(effects_test, the_death_effect_spawns_unrotated_at_zero_health_or_below) {
    auto crate = t->w.find("Crate")->get<effects::deatheffect>();
    crate->TakeDamage(99);
    crate->TakeDamage(0);
    crate->TakeDamage(-10);
    EXPECT_EQ(crate->health2, 11);
    EXPECT_EQ(t->rec.count("spawn"), 0u);
    crate->TakeDamage(11);  // exactly 0 counts
    crate->TakeDamage(5);   // again in the same frame: a second death effect
    EXPECT_EQ(t->rec.count("spawn"), 2u);
    int debris = 0;
    for (entity* e : t->w.entities())
        if (e->name() == "Debris") {
            ++debris;
            EXPECT_FLOAT_EQ(e->position().x, 3);
            EXPECT_FLOAT_EQ(e->position().y, 4);
            // The crate itself is turned by (0, -180, 30), so a zero rotation shows that the
            // effect takes over the position only.
            EXPECT_EQ(e->rotation(), (vec3{0, 0, 0}));
        }
    EXPECT_EQ(debris, 2);
    // The dead crate stays until the frame has run, which is why it could still take the second
    // hit above.
    t->frames(1);
    EXPECT_FALSE(t->w.find("Crate"));
}

// The intro state is only 1 s long, so the 3 s are the behaviour's own time and not the end of the
// animation.
TEST_F(effects_test, the_transformation_plays_intro_and_ends_after_3_s) {
    EXPECT_EQ(t->w.find("Intro")->animator()->current(), "intro");
    EXPECT_EQ(t->rec.of("log"), std::vector<std::string>{"Intro tranformacao iniciou"});
    t->until(2.95);
    EXPECT_TRUE(t->w.find("Intro"));
    t->until(3.02);
    EXPECT_FALSE(t->w.find("Intro"));
}

// The game's own assets with one more scene that places the transformation and a crate that
// leaves the death effect.
class with_showcase final : public asset_source {
public:
    // Answers for the added scene itself and passes every other name on to the real files. The
    // scene must also be put in the build order, because the loader reads only the scenes that the
    // project names.
    std::optional<std::string> try_read(const std::string& name) const override {
        if (name == "scenes/showcase.json")
            return R"({"entities": [
              {"name": "Show", "template": "transformation", "position": [0, 1]},
              {"name": "Crate", "position": [3, 1],
               "behaviours": [{"type": "deatheffect", "fields": {"deathEffect": "death_effect"}}]}]})";
        // The 16 replaced characters are the searched text, from the quote to the bracket. If
        // project.json spaced it differently, find would fail and replace would throw.
        auto bytes = m_files.try_read(name);
        // The scene is the project's first.
        if (bytes && name == "project.json")
            bytes->replace(bytes->find("\"build_order\": ["), 16,
                           "\"build_order\": [\"showcase\", ");
        return bytes;
    }
    std::string where(const std::string& name) const override { return m_files.where(name); }

private:
    file_source m_files{KAIRON_SOURCE_ASSETS};
};

TEST(effect_templates, the_transformation_and_the_death_effect_show_their_sheets_and_go) {
    const with_showcase source;
    test_world t(game::game_catalogue(), load_assets(source, game::game_catalogue()));
    t.w.load_scene_now("showcase");
    const entity* show = t.w.find("Show").get();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->sprite()->sheet, nullptr);
    EXPECT_EQ(show->animator()->current(), "intro");
    const sheet_tag* intro = show->sprite()->sheet->tag("intro");
    ASSERT_NE(intro, nullptr);
    // Both ends of a tag are counted, hence the + 1: a tag from 0 to 2 has 3 frames.
    EXPECT_GE(intro->to - intro->from + 1, 3);

    // Takes the whole starting health of 100 at once, landing on exactly 0.
    t.w.find("Crate")->get<effects::deatheffect>()->TakeDamage(100);
    t.frames(1);
    const entity* puff = t.w.find("DeathEffect").get();
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puff->sprite()->sheet, nullptr);
    EXPECT_EQ(puff->animator()->current(), "explosao");
    // A copy, kept to compare with after the effect has run on; the entity is looked up again by
    // name each time, since it may be gone by then.
    const vec3 at = puff->position();
    t.until(0.6);
    // Where the crate stood, not flying off.
    ASSERT_TRUE(t.w.find("DeathEffect"));
    EXPECT_NEAR(t.w.find("DeathEffect")->position().x, at.x, 1e-3);
    EXPECT_NEAR(t.w.find("DeathEffect")->position().y, at.y, 1e-3);
    t.until(0.8);
    EXPECT_FALSE(t.w.find("DeathEffect"));
    t.until(3.1);
    EXPECT_FALSE(t.w.find("Show"));
}

}  // namespace
}  // namespace kairon::testing
