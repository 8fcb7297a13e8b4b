// The story campaign as authored in assets/: scripted runs clear every scene and the whole
// chain from "start2" to "endgame"; the fighter's death restarts a scene with a fresh quota;
// and the scenes hold what the story behaviours need.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/sim.h"
#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "game/catalogue.h"
#include "story/solmer_blue.h"
#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

// Built from this source file's own path, so the scripts are looked for beside the test.
const std::string k_scripts = (std::filesystem::path(__FILE__).parent_path() / "scripts").string();

// Returns the whole script as text; a file that cannot be opened gives an empty string.
std::string read_script(const std::string& scene) {
    std::ifstream in(k_scripts + "/" + scene + ".input");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One link of the campaign: the scene, the scene that must load after it, and how many defeats use
// up its quota.
struct stage {
    const char* scene;
    const char* next;
    int quota;
};
// Each row's `next` is the following row's `scene`, so the rows form one chain. A scene's input
// script is found by the same name.
const stage k_stages[] = {{"start2", "level_02", 2},
                          {"level_02", "level_03_halvex", 2},
                          {"level_03_halvex", "level_04", 1},
                          {"level_04", "level_final", 3},
                          {"level_final", "endgame", 1}};

// The trace's lines split into their four fields.
struct trace_line {
    // Seconds, as the trace prints them, so comparisons have to allow for the printed rounding.
    double time;
    std::string kind, entity, detail;
};
// Splits at the first three tabs only, so further tabs stay in `detail`. A line that does not
// start with a number makes std::stod throw and fails the test.
std::vector<trace_line> parse_trace(const std::string& text) {
    std::vector<trace_line> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        std::istringstream f(l);
        trace_line t;
        std::string time;
        std::getline(f, time, '\t');
        std::getline(f, t.kind, '\t');
        std::getline(f, t.entity, '\t');
        std::getline(f, t.detail);
        t.time = std::stod(time);
        out.push_back(t);
    }
    return out;
}

// Each scene, run by `kairon sim` with its input script: the quota is used up and the next
// scene loads one second after the defeat that used it up.
TEST(campaign, each_story_scene_is_cleared_by_its_script) {
    // Every scene gets a separate run, so a broken one does not keep the scenes after it from
    // being tested alone.
    for (const stage& s : k_stages) {
        SCOPED_TRACE(s.scene);
        app::sim_options o;
        o.assets_dir = KAIRON_SOURCE_ASSETS;
        o.scene = s.scene;
        o.input_file = k_scripts + "/" + s.scene + ".input";
        // Only an upper limit: the checks stop soon after the next scene has loaded.
        o.seconds = 40;
        std::ostringstream out, err;
        ASSERT_EQ(app::run_sim(o, out, err), 0) << err.str();
        // -1 means not seen yet, which works because trace times are not negative.
        double quota_done = -1, next_loaded = -1;
        int defeats = 0;
        for (const trace_line& l : parse_trace(out.str())) {
            EXPECT_NE(l.kind, "error") << l.entity << ": " << l.detail;
            // What happens in the next scene must not count as a defeat or as the fighter's death
            // here.
            if (next_loaded >= 0) break;
            EXPECT_FALSE(l.kind == "destroy" && l.entity == "Kairon")
                << "the fighter survives at " << l.time;
            // A defeat is recognised by the explosion it spawns. Counting stops at the manager's
            // sound, so the explosion that completes the quota has to come before that sound in
            // the trace.
            if (l.kind == "spawn" && l.detail.rfind("explosion ", 0) == 0 && quota_done < 0)
                ++defeats;
            // The manager's sound marks the moment the quota is used up, and the delay to the next
            // scene is measured from it.
            if (l.kind == "sound" && l.entity == "GameManager") quota_done = l.time;
            if (l.kind == "scene" && l.detail.rfind(s.next, 0) == 0) next_loaded = l.time;
        }
        ASSERT_GE(quota_done, 0) << "the quota was not used up";
        EXPECT_EQ(defeats, s.quota) << "the defeat that uses up the quota";
        // The load can only fall on a frame, so one frame plus 2 ms is allowed, about 0.0187 s
        // either way. If the next scene never loaded, next_loaded is still -1, the difference is
        // negative and the check fails.
        EXPECT_NEAR(next_loaded - quota_done, 1.0, 1.0 / 60 + 2e-3);
    }
}

// One world from "start2" to "endgame": each scene's script starts when the scene loads.
class scene_scripts : public world_observer {
public:
    explicit scene_scripts(world& w) : m_world(w) {}
    void on_scene(std::string_view name, int) override {
        // Noted for every load, so a scene restarted after a death would appear twice.
        loads.emplace_back(std::string(name), m_world.time());
        // Script times count from the scene's start, so the world's time is added: an event at 2
        // in a scene loaded at 30 is due at 32. A scene without a script gets no new input.
        if (std::filesystem::exists(k_scripts + "/" + std::string(name) + ".input"))
            feed(m_world, read_script(std::string(name)), m_world.time());
    }
    std::vector<std::pair<std::string, double>> loads;

private:
    world& m_world;
};

// Loads the assets anew on each call, and the caller owns the result.
std::unique_ptr<asset_library> game_assets() {
    return load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
}

TEST(campaign, runs_from_start2_to_endgame) {
    auto assets = game_assets();
    world w(*assets, game::game_catalogue(), 1);
    recorder rec(w);
    scene_scripts scripts(w);
    w.add_observer(&rec);
    // Attached before the first load, since "start2" gets its script from on_scene as well.
    w.add_observer(&scripts);
    w.load_scene_now("start2");
    while (w.scene_name() != "endgame" && w.time() < 120) w.frame(1.0f / 60);
    std::vector<std::string> order;
    for (const auto& [name, time] : scripts.loads) order.push_back(name);
    // Comparing the whole list also catches a restart, which would repeat a scene's name, and a
    // skipped scene.
    EXPECT_EQ(order, (std::vector<std::string>{"start2", "level_02", "level_03_halvex", "level_04",
                                               "level_final", "endgame"}));
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(rec.of("error").empty()) << rec.of("error").front();
    EXPECT_EQ(count_of(rec, "destroy Kairon"), 0u) << "the fighter never dies on the way";
}

// Gives each test its own assets, world and recorder, with the recorder already attached; the test
// loads the scene it wants.
class campaign_restart : public ::testing::Test {
protected:
    campaign_restart() : assets(game_assets()), w(*assets, game::game_catalogue(), 1), rec(w) {
        w.add_observer(&rec);
    }
    // Steps frames until `done` holds, testing it before each one, so no frame runs if it holds
    // already. `limit` is a point in world time, not a duration, which is why callers add w.time()
    // or a time of death.
    void run_until(const std::function<bool()>& done, double limit) {
        while (!done() && w.time() < limit) w.frame(1.0f / 60);
        ASSERT_TRUE(done()) << "not reached by " << limit << " s";
    }
    // Must stay declared before `w`: members are built in this order, and the world is made from
    // *assets.
    std::unique_ptr<asset_library> assets;
    world w;
    recorder rec;
};

// One defeat in "start2", then the fighter walks off the step into the pit: it dies at once,
// the scene loads again 2 s later, and the quota counts from 2 again.
TEST_F(campaign_restart, a_fall_restarts_the_scene_with_its_quota_afresh) {
    w.load_scene_now("start2");
    feed(w, read_script("start2"));
    run_until([&] { return count_of(rec, "spawn Explosion explosion") == 1; }, 20);
    // One of the two defeats is used up, so the 2 expected after the restart cannot be a count
    // that never changed.
    EXPECT_EQ(manager_of(w).quota(0), 1);
    // These times are 0 and shifted by w.time(), so both keys act from now on. "d" stays held to
    // walk him off the step.
    feed(w, "0 key up space\n0 key down d\n", w.time());
    run_until([&] { return count_of(rec, "destroy Kairon") == 1; }, w.time() + 5);
    const std::vector<double> explosions = times_of(rec, "spawn Explosion explosion");
    // The first explosion is the enemy's and the second the fighter's own, whose time is taken as
    // the moment of death.
    ASSERT_EQ(explosions.size(), 2u);
    const double died = explosions[1];
    EXPECT_TRUE(details(rec, "log", "Kairon").empty()) << "a fall takes no health: it kills";
    // The recorder still holds the first load, so the restart is the second match.
    run_until([&] { return times_of(rec, "scene - start2 10").size() == 2; }, died + 3);
    EXPECT_NEAR(times_of(rec, "scene - start2 10")[1] - died, 2.0, 1.0 / 60 + 2e-3);
    EXPECT_EQ(manager_of(w).quota(0), 2);

    // The restarted scene needs both defeats again.
    feed(w, "0 key up d\n" + read_script("start2"), w.time());
    // Drops the explosions recorded before the restart, so the count below covers the second
    // attempt only.
    rec.clear();
    run_until([&] { return w.scene_name() == "level_02"; }, w.time() + 30);
    EXPECT_EQ(count_of(rec, "spawn Explosion explosion"), 2u);
}

TEST_F(campaign_restart, a_lethal_hit_kills_at_once) {
    w.load_scene_now("level_04");
    w.frame(1.0f / 60);
    ref<entity> kairon = w.find("Kairon");
    // Read before the hit, because the fighter and its children are gone a frame later.
    const vec3 ground = w.find("Kairon/GroundCheck")->position();
    // The damage equals the full starting health, so exactly 0 is left, and that is the one value
    // logged below.
    as_event(w, *kairon,
             [&] { kairon->get<story::solmer_blue>()->TakeDamage(manager_of(w).health); });
    EXPECT_EQ(details(rec, "log", "Kairon"), std::vector<std::string>{"0"});
    // No frame has run since the hit, so the explosion must come from the hit itself.
    ASSERT_EQ(count_of(rec, "spawn Explosion explosion"), 1u);
    EXPECT_EQ(w.find("Explosion")->position().y, ground.y);
    const double died = w.time();
    // The fighter has to be gone after this single frame, long before the scene reloads.
    w.frame(1.0f / 60);
    EXPECT_FALSE(w.find("Kairon"));
    run_until([&] { return times_of(rec, "scene - level_04 13").size() == 2; }, died + 3);
    EXPECT_NEAR(times_of(rec, "scene - level_04 13")[1] - died, 2.0, 1.0 / 60 + 2e-3);
    // The reloaded scene brings a new fighter, whereas the search just after the death found none.
    EXPECT_TRUE(w.find("Kairon"));
}

// ---- the authored content ----

void walk(const entity_desc& d, const std::function<void(const entity_desc&)>& fn) {
    fn(d);
    for (const auto& c : d.children) walk(c, fn);
}

// Gives the first behaviour whose type name matches exactly, case included, or null when there is
// none. The pointer is into `d`, so it is good only while the description lives.
const behaviour_desc* behaviour_of(const entity_desc& d, const std::string& type) {
    for (const auto& b : d.behaviours)
        if (b.type->name == type) return &b;
    return nullptr;
}

// Tells whether the field is authored at all, whatever its value.
bool sets(const behaviour_desc& b, const std::string& field) {
    for (const auto& v : b.fields)
        if (v.field->name == field) return true;
    return false;
}

// The states each behaviour plays.
const std::map<std::string, std::vector<std::string>>& states_played() {
    // Built once and returned by reference, so a find() on one call can be compared with the end()
    // of another. A state added to a behaviour has to be added here too, or the drawing test below
    // will not look for it.
    static const std::map<std::string, std::vector<std::string>> m = [] {
        std::map<std::string, std::vector<std::string>> s;
        s["solmer_blue"] = {"idle", "run", "jump", "hurt", "magia_left", "magia_right"};
        for (const char* p : {"ostren", "zorbo", "wendak"})
            s[p] = {"attack1", "attack2", "attack3", "running", "golpe", "dead"};
        s["ostrel"] = {"attack1", "attack2", "attack3", "ostrel", "golpe", "dead"};
        for (const char* p : {"ostrix", "doctor", "nesmir"})
            s[p] = {"attack1", "attack2", "attack3", "running", "golpe", "dead", "magia"};
        s["quenth"] = {"running", "golpe", "magia"};
        s["halvex"] = {"attack1", "attack2", "attack3", "running",
                       "idle",    "golpe",   "dead",    "magia"};
        s["mordak"] = {"attack1", "attack2", "attack3",       "idle",          "golpe",
                       "dead",    "magia",   "transformacao", "teletransporte"};
        s["mordakmagia"] = {"fire_magia"};
        s["magia_quenth"] = {"magia_quenth"};
        s["magia_quenth_script"] = {"fire"};
        s["controller"] = {"idle", "run", "air", "jump"};
        return s;
    }();
    return m;
}

TEST(campaign, scenes_hold_what_the_story_needs) {
    auto assets = game_assets();
    // An enemy may carry any of these tags; the tag need not match its behaviour's type.
    const std::set<std::string> enemy_tags = {"Ostrel", "Ostren", "Nesmir", "enemy"};
    const std::set<std::string> enemy_types = {"ostrel", "ostren", "ostrix", "quenth", "zorbo",
                                               "wendak", "doctor", "nesmir", "halvex", "mordak"};
    // Gathered over all five scenes, because a type has to appear somewhere in the campaign, not
    // in each scene.
    std::set<std::string> used;
    // Follows template fields as well as children, so a shot that exists only as a template its
    // owner spawns still counts as used. It is a std::function because it passes itself to walk.
    std::function<void(const entity_desc&)> note = [&](const entity_desc& d) {
        for (const auto& b : d.behaviours) {
            used.insert(b.type->name);
            for (const auto& v : b.fields)
                if (v.tmpl) walk(v.tmpl->root, note);
        }
    };
    for (const stage& s : k_stages) {
        SCOPED_TRACE(s.scene);
        const scene_desc& scene = *assets->scenes.at(s.scene);
        // Counted afresh for each scene, over placed entities only: enemies found inside templates
        // do not help to meet the quota.
        int managers = 0, fighters = 0, enemies = 0, detectors = 0, platforms = 0;
        for (const auto& root : scene.entities) {
            walk(root, note);
            walk(root, [&](const entity_desc& d) {
                if (const behaviour_desc* gm = behaviour_of(d, "GameManager")) {
                    ++managers;
                    EXPECT_TRUE(sets(*gm, "health")) << "the fighter's starting health";
                    // The clearing test above tells the end of the quota by a sound from this
                    // entity.
                    EXPECT_EQ(d.audio.size(), 1u);
                }
                if (const behaviour_desc* blue = behaviour_of(d, "solmer_blue")) {
                    ++fighters;
                    EXPECT_EQ(d.name, "Kairon") << "the follow camera looks for it";
                    EXPECT_EQ(d.tag, "Player");
                    for (const char* f :
                         {"joystick", "healthBar", "magia", "explosao", "firePoint", "groundCheck"})
                        EXPECT_TRUE(sets(*blue, f)) << f;
                    EXPECT_GE(d.audio.size(), 2u);
                }
                // Looks at every behaviour, not just the first of one type, since any of the ten
                // types makes the entity an enemy.
                for (const auto& b : d.behaviours)
                    if (enemy_types.count(b.type->name)) {
                        ++enemies;
                        EXPECT_TRUE(enemy_tags.count(d.tag)) << d.name << " is tagged " << d.tag;
                        EXPECT_GE(d.audio.size(), 2u);
                        bool ground_check = false;
                        // A prefix match, so a behaviour with several ground checks under longer
                        // names passes if at least one is set.
                        for (const auto& v : b.fields)
                            ground_check |= v.field->name.rfind("groundCheck", 0) == 0;
                        EXPECT_TRUE(ground_check) << d.name;
                        EXPECT_TRUE(sets(b, "explosao")) << d.name;
                    }
                // Only the first collider is looked at, so the trigger has to come first on a fall
                // detector.
                if (d.tag == "fallDetector" && !d.colliders.empty() && d.colliders[0].trigger)
                    ++detectors;
                if (d.layer == assets->project.layer("Platform") && !d.colliders.empty())
                    ++platforms;
            });
        }
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(fighters, 1);
        // With fewer placed enemies than the quota, too few defeats would be on hand: "level_04"
        // needs at least 3.
        EXPECT_GE(enemies, s.quota);
        EXPECT_GE(detectors, 1);
        EXPECT_GE(platforms, 2);
    }
    for (const char* type : {"ostrel", "ostren", "ostrix", "quenth", "zorbo", "wendak", "doctor",
                             "nesmir", "halvex", "mordak", "Magia", "mordakmagia", "magia_quenth",
                             "magia_quenth_script", "magia_enemy", "magia_nesmir"})
        EXPECT_TRUE(used.count(type)) << type << " appears nowhere in the campaign";
    // This scene is not in the campaign chain, so the loop above does not reach it.
    const scene_desc& test_scene = *assets->scenes.at("controller_test");
    bool has_controller = false;
    for (const auto& root : test_scene.entities)
        walk(root, [&](const entity_desc& d) {
            has_controller |= behaviour_of(d, "controller") != nullptr;
        });
    EXPECT_TRUE(has_controller);
}

// Every state a story behaviour plays is authored on its entity, with a look of its own: the
// tag of that name in its sheet, or a shape look where it has no sheet.
TEST(campaign, every_played_state_is_authored_and_drawn) {
    auto assets = game_assets();
    // Goes through one entity's behaviours; `where` names the template or scene in a failure
    // message.
    auto check = [&](const entity_desc& d, const std::string& where) {
        for (const auto& b : d.behaviours) {
            auto it = states_played().find(b.type->name);
            // Behaviours missing from the table play no listed state and need neither an animator
            // nor a sprite.
            if (it == states_played().end()) continue;
            // These two are ASSERTs because the pointers are used below. A failure leaves only
            // this call, so the walk goes on to the next entity.
            ASSERT_TRUE(d.animator) << where << ": " << d.name;
            ASSERT_TRUE(d.sprite) << where << ": " << d.name;
            for (const auto& st : it->second) {
                EXPECT_TRUE(d.animator->find(st))
                    << where << ": " << d.name << " has no state " << st;
                // With a sheet, only its tags count: a shape look of the same name does not make
                // up for a missing tag.
                const bool drawn = d.sprite->sheet ? d.sprite->sheet->tag(st) != nullptr
                                                   : d.sprite->states.count(st) > 0;
                EXPECT_TRUE(drawn) << where << ": " << d.name << " has no look for " << st;
            }
        }
    };
    // Templates are checked on their own, since walk does not enter them from the scenes that use
    // them.
    for (const auto& [name, t] : assets->templates)
        walk(t->root, [&](const entity_desc& d) { check(d, "template " + name); });
    // Covers every loaded scene, not just the five in k_stages.
    for (const auto& [name, s] : assets->scenes)
        for (const auto& root : s->entities)
            walk(root, [&](const entity_desc& d) { check(d, "scene " + name); });
}

}  // namespace
}  // namespace kairon::testing
