// The pilots' choices, each on a small scene where it decides how the run ends: the duel pilot
// jumping a fireball, the story pilot reading the ground it stands on as the highest of those
// under its feet. Each scene is played by `kairon sim --autoplay` from a scene file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/balance.h"
#include "app/sim.h"

namespace kairon::bot {
namespace {

// Plays `entities` (a JSON array's content) as a scene of `campaign` for `seconds` with the
// bot at the controls; the trace with the entity dump.
std::string play(const std::string& name, const std::string& campaign, const std::string& entities,
                 double seconds) {
    const std::string file = ::testing::TempDir() + name + ".json";
    std::ofstream(file) << R"({"campaign": ")" << campaign << R"(", "entities": [)" << entities
                        << "]}";
    app::install_autoplay_bot();
    app::sim_options o;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.scene_file = file;
    o.seconds = seconds;
    o.autoplay = true;
    o.dump = true;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_sim(o, out, err), 0) << err.str();
    return out.str();
}

// The dump's line of `entity` from its tag on ("tag=... x=... y=..."), or "gone".
std::string dumped(const std::string& trace, const std::string& entity) {
    const std::string key = "\tentity\t" + entity + "\t";
    const auto at = trace.find(key);
    if (at == std::string::npos) return "gone";
    const auto from = at + key.size();
    return trace.substr(from, trace.find('\n', from) - from);
}

std::string box(const std::string& name, const std::string& layer, float x, float y, float w,
                float h) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "layer": ")" << layer << R"(", "position": [)" << x
      << ", " << y << R"(], "colliders": [{"shape": "box", "size": [)" << w << ", " << h
      << R"(], "friction": 0.4}]})";
    return s.str();
}

std::string bar(const std::string& name, const char* anchor) {
    return R"({"name": ")" + name + R"(", "ui": {"anchor": ")" + anchor +
           R"(", "size": [270, 28], "slider": {"min": 0, "max": 1000, "value": 1000}},
               "behaviours": [{"type": "health_bar", "fields": {"slider": ")" +
           name + R"(", "fill": ")" + name + R"(/Fill"}}],
               "children": [{"name": "Fill", "ui": {"anchor": ")" +
           anchor + R"(", "size": [270, 28], "image": {"colour": "#20c040"}}}]})";
}

// A duel: the fighter stands striking at a still foe 2.5 units to its right, and a fireball
// comes along the ground from 14 units behind it at 6 units per second, level with its middle.
// Jumped in time, it flies on under the fighter; not jumped, or jumped too soon, it hits.
TEST(pilot_choices, the_duel_pilot_jumps_a_fireball_that_comes_along_the_ground) {
    const std::string trace = play(
        "fireball_duel", "super",
        R"({"name": "GameManager", "behaviours": [{"type": "GameManager", "fields": {"health_super": 1000}}]},
           {"template": "super_kairon", "name": "Kairon", "position": [0, 1],
            "fields": {"kairon_super": {"joystick": "Joystick", "healthBar": "PlayerBar"}}},
           {"name": "Dummy", "tag": "enemy", "layer": "Enemy", "position": [2.5, 1.7],
            "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 2.4]}]},
           {"template": "fireball", "name": "Fireball", "position": [-14, 1], "rotation": [0, -180, 0],
            "fields": {"fireballEnemy": {"speed": 6}}},
           {"name": "Joystick", "ui": {"anchor": "bottom-left", "size": [240, 240], "joystick": true}},
           )" +
            bar("PlayerBar", "top-left") + "," + bar("BossBar", "top-right") + "," +
            box("Ground", "Platform", 0, -0.5, 32, 1) + "," +
            box("LeftWall", "Platform", -15.5, 6, 1, 14) + "," +
            box("RightWall", "Platform", 15.5, 6, 1, 14),
        4);
    EXPECT_EQ(trace.find("\tlog\tKairon\t"), std::string::npos) << "the fighter was hurt";
    // 4 s from x = -14 at 6 units per second, past the fighter and through the still foe.
    EXPECT_EQ(dumped(trace, "Fireball"),
              "tag=Untagged x=10.000 y=1.000 roty=-180.000 vx=6.000 vy=0.000 active=1");
}

// A story scene: the fighter on a run of ground whose top is 0, with two rails sunk 0.1 and
// 0.15 into it that end at x = -1 (one listed before the run, one after), a 3.5-unit gap at
// x = 5, and ground beyond under an enemy. Read as the run, the ground's edge is at 5 and the
// pilot jumps the gap; read as a rail, it waits at x = -1 for ever.
TEST(pilot_choices, the_story_pilot_stands_on_the_highest_ground_under_its_feet) {
    const std::string trace = play(
        "sunk_rails", "story",
        R"({"name": "GameManager", "behaviours": [{"type": "GameManager", "fields": {"health": 200}}]},
           {"template": "story_health_bar", "name": "HealthBar"},
           {"template": "story_joystick", "name": "Joystick"},
           {"template": "story_kairon", "name": "Kairon", "position": [-3, 0.81],
            "fields": {"solmer_blue": {"joystick": "Joystick", "healthBar": "HealthBar"}}},
           {"name": "Pit", "tag": "fallDetector", "layer": "Detector", "position": [0, -7],
            "colliders": [{"shape": "box", "size": [64, 2], "trigger": true}]},
           {"name": "Lamp", "tag": "Ostrel", "layer": "Enemy", "position": [16, 4],
            "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1]}]},
           )" +
            box("Rail", "Platform", -4.5, -0.4, 7, 0.5) + "," +
            box("Run", "Platform", -1.5, -0.5, 13, 1) + "," +
            box("Rail2", "Platform", -3, -0.35, 4, 0.5) + "," +
            box("Far", "Platform", 14.25, -0.5, 11.5, 1) + "," +
            R"({"name": "WallLeft", "position": [-8.5, 3], "colliders": [{"shape": "box", "size": [1, 22]}]})",
        6);
    EXPECT_EQ(trace.find("\tspawn\tBoom\t"), std::string::npos) << "the fighter fell";
    // Over the gap and along the far ground to stand under the enemy it cannot reach.
    EXPECT_EQ(dumped(trace, "Kairon"),
              "tag=Player x=15.600 y=0.815 roty=0.000 vx=5.000 vy=0.000 active=1");
}

}  // namespace
}  // namespace kairon::bot
