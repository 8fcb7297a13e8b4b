// The fighter's magic shot and its damage routing, and the enemies' five magic shots.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "story/patrol_enemies.h"
#include "story/patrol_enemy.h"
#include "story/story_fixture.h"
#include "story/teleport_enemies.h"
#include "story/teleport_enemy.h"

namespace kairon::testing {
namespace {

// Every story enemy as a shot meets it, from the families' own lists, so a new member is shot
// at without a line here: the field of its ground probe, and whether it teleports.
struct story_enemy {
    // Becomes a JSON key in target(), where its value is the path of the probe child, "<name>/GC".
    std::string ground_field;
    // Decides how long a test waits before shooting and, for types other than quenth, which
    // starting health it expects: 900 if true, 500 if false.
    bool teleports;
};
// Returns a reference to a function-local static, so the table is built on the first call and
// stays valid for the rest of the run.
const std::map<std::string, story_enemy>& story_enemies() {
    static const auto all = [] {
        std::map<std::string, story_enemy> out;
        // The lambda takes the member as an explicit template parameter, so its name and ground
        // probe are read from static data without creating an enemy.
        story::patrol_family::each([&]<class T>() {
            out[T::type_name] = {T::kind.ground_check, false};
        });
        story::teleport_family::each([&]<class T>() {
            out[T::type_name] = {T::kind.ground_check, true};
        });
        return out;
    }();
    return all;
}

// Names come out in the map's sorted order, not in family order; the routing test attaches its
// full set of behaviours in this order.
std::vector<std::string> enemy_types() {
    std::vector<std::string> out;
    for (const auto& [type, _] : story_enemies()) out.push_back(type);
    return out;
}

// at() throws for a type in neither family, so a misspelt name fails the test instead of adding an
// empty entry, as operator[] would.
std::string ground_field(const std::string& type) {
    return story_enemies().at(type).ground_field;
}

bool teleports(const std::string& type) {
    return story_enemies().at(type).teleports;
}

// A target standing on a floor that carries the given story enemy behaviours, in that order.
std::string target(const std::string& name, const std::string& tag, float x,
                   const std::vector<std::string>& types, int audio_sources = 2,
                   const std::string& layer = "Enemy") {
    // For name "Foe" and type "ostrel" this yields one object whose ground field is "Foe/GC" and
    // whose speed is 0; a comma goes before every object but the first, keeping the array valid.
    std::string behaviours;
    for (const auto& type : types) {
        if (!behaviours.empty()) behaviours += ",";
        behaviours += R"({"type": ")" + type + R"(", "fields": {")" + ground_field(type) +
                      R"(": ")" + name + R"(/GC", "speed": 0}})";
    }
    // The box is 1.4 high, so a centre at y 0.7 rests its bottom on a floor at 0. The probe child
    // sits 0.6 to the side, just past the half width of 0.5. An audio_sources value other than 2
    // gives a single source.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": ")" + layer +
           R"(", "position": [)" + std::to_string(x) +
           R"(, 0.7], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1.4]}],
      "audio": )" +
           (audio_sources == 2 ? R"(["beep", "boop"])" : R"(["beep"])") + R"(,
      "animator": {"states": {"rest": {}, "golpe": {}, "dead": {}, "running": {}, "idle": {}, "transformacao": {}}},
      "behaviours": [)" +
           behaviours + R"(], "children": [{"name": "GC", "position": [0.6, -0.6]}]})";
}

// The health of the story enemy behaviour `type` on entity e.
std::int32_t health_of(const entity& e, const std::string& type) {
    for (const auto& b : e.behaviours())
        if (b->type().name == type) {
            // Health lives in two separate base classes, so each is tried; the cast gives null
            // when the behaviour belongs to the other family.
            if (auto* p = dynamic_cast<story::patrol_enemy*>(b.get())) return p->health;
            if (auto* t = dynamic_cast<story::teleport_enemy*>(b.get())) return t->health;
        }
    // ADD_FAILURE marks the test failed but lets it run on, so a value still has to be returned.
    ADD_FAILURE() << "no " << type;
    return 0;
}

class shots_test : public story_fixture {
protected:
    // `targets` is pasted after a comma, so it must hold at least one entity; several are passed
    // as one comma-separated string.
    std::unique_ptr<test_world> range(const std::string& targets) {
        return make(manager(100) + "," + floor_box("Floor", -10, 10, 0) + "," + targets);
    }
    // A roty of -180 turns the shot's right axis toward negative x. An unknown template name
    // throws.
    static void fire(test_world& t, const std::string& tmpl, vec3 at, float roty = 0) {
        t.w.instantiate(*t.assets->templates.at(tmpl), at, {0, roty, 0});
    }
};

TEST_F(shots_test, magia_flies_along_its_own_right_axis) {
    struct launch_case {
        vec3 rotation;
        vec2 velocity;
    };
    // The third case turns the right axis a quarter turn about z, so the same speed of 20 points
    // straight up.
    const launch_case cases[] = {
        {{0, 0, 0}, {20, 0}}, {{0, -180, 0}, {-20, 0}}, {{0, 0, 90}, {0, 20}}};
    for (const auto& c : cases) {
        auto t = make(manager(100));
        ref<entity> bolt =
            t->w.instantiate(*t->assets->templates.at("bolt"), {0, 5, 0}, c.rotation);
        t->frames(1);
        EXPECT_NEAR(bolt->body()->velocity().x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(bolt->body()->velocity().y, c.velocity.y, 1e-4f);
        EXPECT_EQ(details(t->rec, "log", "Bolt"), std::vector<std::string>{"disparou"});
    }
}

// Each story enemy behaviour takes the shot's damage; only "Ostrel" earns " works".
TEST_F(shots_test, magia_damages_whichever_story_enemy_it_meets) {
    for (const std::string& type : enemy_types()) {
        for (const char* tag : {"Ostrel", "enemy"}) {
            SCOPED_TRACE(::testing::Message() << type << " tagged " << tag);
            auto t = range(target("Foe", tag, 2, {type}));
            // The wait outlasts the 2.5 s during which hits change nothing; a shot fired earlier
            // would leave a teleporting target's health untouched.
            t->until(teleports(type) ? 2.6 : 0.1);  // past mordak's opening
            // Drops whatever was recorded while waiting, so the exact counts below cover this shot
            // alone.
            t->rec.clear();
            fire(*t, "bolt", {-2, 0.7f, 0});
            // The target's near face is at x 1.5, so the bolt covers 3.5 units at speed 20 in
            // about 0.18 s, well inside this window.
            t->until(t->w.time() + 0.4);
            const std::vector<std::string> expected_log =
                std::string(tag) == "Ostrel" ? std::vector<std::string>{"disparou", "Foe", " works"}
                                             : std::vector<std::string>{"disparou", "Foe"};
            EXPECT_EQ(details(t->rec, "log", "Bolt"), expected_log);
            EXPECT_EQ(count_of(t->rec, "sound Bolt play 1"), 1u);
            EXPECT_EQ(count_of(t->rec, "sound Bolt play 0"), 0u)
                << "the first source is never played";
            EXPECT_EQ(count_of(t->rec, "destroy Bolt"), 1u);
            // One hit costs 20: quenth ends at 80, the other teleporting types at 880 and the
            // patrol types at 480.
            EXPECT_EQ(health_of(*t->w.find("Foe"), type), (type == "quenth"  ? 100
                                                           : teleports(type) ? 900
                                                                             : 500) -
                                                              20);
        }
    }
}

TEST_F(shots_test, magia_is_spent_on_anything_and_on_mordak_in_its_opening) {
    auto t = range(
        target("Mordak", "enemy", 2, {"mordak"}) +
        R"(, {"name": "Wall", "position": [-4, 1], "colliders": [{"shape": "box", "size": [0.5, 2]}]})");
    fire(*t, "bolt", {-2, 0.7f, 0});
    // The second bolt flies left into the wall, which has no tag or behaviour, and must still be
    // destroyed.
    fire(*t, "bolt", {-2, 0.7f, 0}, -180);
    t->until(0.5);
    EXPECT_EQ(count_of(t->rec, "destroy Bolt"), 2u);
    EXPECT_EQ(health_of(*t->w.find("Mordak"), "mordak"), 900) << "hits change nothing for 2.5 s";
    EXPECT_EQ(count_of(t->rec, "anim Mordak golpe"), 0u);
}

// The routing order is fixed, not the order of the behaviours on the entity: ostrel comes
// before ostren and nesmir, and a missing second audio source ends the hit inside ostrel's
// TakeDamage.
TEST_F(shots_test, magia_routes_damage_in_its_fixed_order) {
    // The behaviours are attached in the reverse of the routing order, so a shot that followed the
    // entity's own order would damage nesmir first and fail here.
    auto t = range(target("Foe", "enemy", 2, {"nesmir", "ostren", "ostrel"}, 1));
    fire(*t, "bolt", {-2, 0.7f, 0});
    t->until(0.4);
    ref<entity> foe = t->w.find("Foe");
    // The 20 points are gone although the hit ended in an error, so the health is reduced before
    // the missing source is needed.
    EXPECT_EQ(health_of(*foe, "ostrel"), 480);
    EXPECT_EQ(health_of(*foe, "ostren"), 500);
    EXPECT_EQ(health_of(*foe, "nesmir"), 500);
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{
                  "Bolt missing reference: ostrel.audioSource2 (no audio source 1 on \"Foe\")"});

    // With both audio sources present no hit is cut short, so one bolt reaches every behaviour on
    // the entity and each loses 20.
    const std::vector<std::string> all = enemy_types();
    auto u = range(target("Foe", "enemy", 2, all));
    u->until(2.6);
    fire(*u, "bolt", {-2, 0.7f, 0});
    // until() takes an absolute world time, so this leaves the bolt 0.4 s after the 2.6 s wait.
    u->until(3);
    for (const auto& type : all)
        EXPECT_EQ(health_of(*u->w.find("Foe"), type), (type == "quenth"  ? 100
                                                       : teleports(type) ? 900
                                                                         : 500) -
                                                          20)
            << type;
}

TEST_F(shots_test, a_shot_reacts_to_its_first_overlap_only) {
    // The boxes span 1.5 to 2.5 and 1.8 to 2.8, so they overlap and the bolt can touch both in the
    // same stretch of flight.
    auto t = range(target("Near", "enemy", 2, {"wendak"}) + "," +
                   target("Far", "enemy", 2.3f, {"wendak"}));
    fire(*t, "bolt", {0.5f, 0.7f, 0});
    t->until(0.3);
    EXPECT_EQ(details(t->rec, "log", "Bolt").size(), 2u) << "disparou and one name";
    // The sum is 500 + 500 - 20, which holds whichever of the two was hit; a second hit would give
    // 960.
    EXPECT_EQ(health_of(*t->w.find("Near"), "wendak") + health_of(*t->w.find("Far"), "wendak"),
              980);
}

// The five enemy shots, as the member table gives them.
struct enemy_shot_case {
    // Appended to "shot_" to form the template name.
    const char* type;
    // Multiplies the speed of 20: with -1 the shot flies against its own right axis, so it needs
    // the opposite rotation to reach the same target.
    float along_right;         // 1 or -1
    const char* launch_state;  // "" for none
    bool launch_sound, impact_sound;
    const char* works_tag;  // "" for none
    // Whether the fighter loses 20 health; enemies lose none either way.
    bool damages;
};
const enemy_shot_case k_enemy_shots[] = {
    {"mordakmagia", -1, "fire_magia", true, true, "", true},
    {"magia_quenth", 1, "magia_quenth", true, true, "Ostrel", true},
    {"magia_quenth_script", 1, "fire", true, true, "Ostrel", true},
    {"magia_enemy", 1, "", false, false, "Player", false},
    {"magia_nesmir", 1, "", true, false, "Ostrel", true},
};

TEST_F(shots_test, enemy_shots_fly_straight_from_the_start) {
    for (const auto& c : k_enemy_shots) {
        for (float roty : {0.0f, -180.0f}) {
            SCOPED_TRACE(::testing::Message() << c.type << " at Y " << roty);
            auto t = make(manager(100));
            ref<entity> s = t->w.instantiate(
                *t->assets->templates.at(std::string("shot_") + c.type), {0, 5, 0}, {0, roty, 0});
            t->frames(1);
            const float right_x = roty == 0 ? 1.0f : -1.0f;
            // Two reversals cancel: mordakmagia at -180 gives 20 * -1 * -1 = 20, flying right.
            EXPECT_NEAR(s->body()->velocity().x, 20 * c.along_right * right_x, 1e-4f);
            EXPECT_EQ(details(t->rec, "log", "Shot"), std::vector<std::string>{"disparou"});
            // Dereferencing the string reads its first character, which is zero for "", so a shot
            // without a launch state expects no match.
            EXPECT_EQ(count_of(t->rec, std::string("anim Shot ") + c.launch_state),
                      *c.launch_state ? 1u : 0u);
            EXPECT_EQ(count_of(t->rec, "sound Shot play 0"), c.launch_sound ? 1u : 0u);
        }
    }
}

TEST_F(shots_test, enemy_shots_hurt_only_the_fighter) {
    for (const auto& c : k_enemy_shots) {
        SCOPED_TRACE(c.type);
        // The fighter at x = 0; the shot starts at x = 3 and flies toward it.
        auto t = make(manager(100) + "," + hud() + "," + floor_box("Floor", -10, 10, 0) + "," +
                      fighter(0, 0.81f) + "," +
                      target("Ostrel", "Ostrel", -4, {"ostrel"}, 2, "Default"));
        t->frames(1);
        const std::string tmpl = std::string("shot_") + c.type;
        // Both choices send the shot toward negative x: those flying along their right axis are
        // turned around, while mordakmagia already flies left unrotated.
        fire(*t, tmpl, {3, 0.8f, 0}, c.along_right > 0 ? -180.0f : 0.0f);
        t->until(0.5);
        std::vector<std::string> expected = {"disparou", "Kairon"};
        if (std::string(c.works_tag) == "Player") expected.push_back(" works");
        EXPECT_EQ(details(t->rec, "log", "Shot"), expected);
        EXPECT_EQ(count_of(t->rec, "sound Shot play 1"), c.impact_sound ? 1u : 0u);
        // The fighter logs its remaining health when hurt, 100 - 20 = 80, and an empty log shows
        // that magia_enemy did no damage.
        EXPECT_EQ(details(t->rec, "log", "Kairon"),
                  c.damages ? std::vector<std::string>{"80"} : std::vector<std::string>{});
        EXPECT_EQ(count_of(t->rec, "destroy Shot"), 1u);

        // Past the fighter (it is gone, or the shot starts behind it), the tagged enemy.
        t->rec.clear();
        // Starting at x -2 puts the fighter behind the shot, so the first thing in its path is the
        // enemy at -4.
        fire(*t, tmpl, {-2, 0.8f, 0}, c.along_right > 0 ? -180.0f : 0.0f);
        t->until(1.0);
        expected = {"disparou", "Ostrel"};
        // The suffix depends on the tag of what was hit, not on damage: three of the shots add it
        // here although the enemy keeps its full 500.
        if (std::string(c.works_tag) == "Ostrel") expected.push_back(" works");
        EXPECT_EQ(details(t->rec, "log", "Shot"), expected);
        EXPECT_EQ(health_of(*t->w.find("Ostrel"), "ostrel"), 500)
            << "enemy shots never damage enemies";
    }
}

}  // namespace
}  // namespace kairon::testing
