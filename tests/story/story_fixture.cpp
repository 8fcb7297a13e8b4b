/*
 * Generates the project, templates and scenes as JSON text, turns them into a running test world,
 * and reads results back from its trace. The constructor registers the project and shared
 * templates first; make then writes the requested scene, loads everything and enters that scene at
 * once. The snippet builders return bare entities that the caller joins with commas, and they
 * refer to one another by entity path, so names must agree between them. After that, feed queues
 * input and the trace readers filter recorded lines by exact text.
 */
#include "story/story_fixture.h"

#include <sstream>

#include "engine/input_script.h"
#include "game/catalogue.h"

namespace kairon::testing {

namespace {

// Stream formatting keeps six significant digits, so 0.81f is written as 0.81 and not with the
// long tail of its binary value.
std::string num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string shot_template(const std::string& name, const std::string& layer,
                          const std::string& behaviour, const std::string& state) {
    // Builds a trigger body without gravity, so a shot keeps its height and overlaps targets
    // without pushing them. Every optional piece ends in its own comma, which works because the
    // behaviours member follows in all cases.
    std::string t =
        R"({"name": ")" + name + R"(", "layer": ")" + layer +
        R"(", "body": {"type": "dynamic", "gravity_scale": 0}, "colliders": [{"shape": "box", "size": [0.6, 0.3], "trigger": true}],
      "audio": ["beep", "boop"],)";
    // An empty state leaves out the animator altogether; otherwise the shot starts in "rest" and
    // has `state` as its only other state.
    if (!state.empty())
        t += R"( "animator": {"initial": "rest", "states": {"rest": {}, ")" + state + R"(": {}}},)";
    t += R"( "behaviours": [{"type": ")" + behaviour + R"(", "fields": {"rb": "."}}]})";
    return t;
}

}  // namespace

std::string story_project(bool with_platform) {
    // A layer's number is its position in this list, so the blank names are placeholders that must
    // stay. Platform is at 8, Player at 9 and Detector at 16, the last of the 17 entries.
    std::string layers =
        R"("Default", "TransparentFX", "Ignore Raycast", "", "", "UI", "", "", "Platform", "Player", "Enemy",
                 "PlayerShot", "EnemyShot", "", "", "Effects", "Detector")";
    if (!with_platform) {
        // The length 10 covers the eight letters and both quotes. Replacing the name in place
        // keeps the layer at number 8.
        layers.replace(layers.find("\"Platform\""), 10, "\"Ground\"");
        // The list already fills 0 to 16, so blanks for 17 to 30 make the next name land on 31.
        for (int i = 17; i < 31; ++i) layers += R"(, "")";
        layers += R"(, "Floor31")";
    }
    // Tests repeat some of these numbers in their expectations, such as the 0.02 step and the
    // gravity of 20, so they have to change together. The position in the build order matters too:
    // level_03_halvex is at index 2, the index used to read its quota.
    return R"({
  "layers": [)" +
           layers + R"(],
  "raycast_ignore_layer": "Ignore Raycast",
  "collisions": {"ignore": [["PlayerShot", "Player"], ["EnemyShot", "Enemy"], ["PlayerShot", "PlayerShot"], ["EnemyShot", "EnemyShot"],
                 ["Effects", "Player"], ["Effects", "Enemy"], ["Effects", "PlayerShot"], ["Effects", "EnemyShot"],
                 ["Detector", "Enemy"]]},
  "physics": {"step": 0.02, "gravity": [0, -20]},
  "build_order": ["start2", "level_02", "level_03_halvex", "level_04", "level_final", "endgame", "elsewhere"],
  "entry_scene": "start2",
  "settings": {"ads.banner_unit": "unit-a", "ads.super_banner_unit": "unit-b"},
  "clips": {"beep": {"wave": "sine", "frequency": 440, "duration": 0.1}, "boop": {"wave": "square", "frequency": 220, "duration": 0.1}}
}
)";
}

story_fixture::story_fixture() {
    files.file("project.json", story_project());
    // Each name in the build order gets an empty scene, so a change to any of them finds a file. A
    // later make replaces the one it is asked for.
    for (const char* s : {"start2", "level_02", "level_03_halvex", "level_04", "level_final",
                          "endgame", "elsewhere"})
        files.file(std::string("scenes/") + s + ".json", R"({"entities": []})");
    // The Effects layer ignores the player, enemies and both kinds of shot, so an explosion does
    // not disturb what is being measured.
    files.file(
        "templates/boom.json",
        R"({"name": "Boom", "layer": "Effects", "body": {"type": "dynamic", "gravity_scale": 0},
      "animator": {"states": {"explosao": {}}}, "behaviours": [{"type": "explosao_script", "fields": {"rb": "."}}]})");
    // A bare entity with no body or behaviour: it marks that an enemy fired without bringing a
    // shot's own movement or damage into the test.
    files.file("templates/pellet.json", R"({"name": "Pellet"})");
    files.file("templates/bolt.json", shot_template("Bolt", "PlayerShot", "Magia", ""));
    files.file("templates/shot_mordakmagia.json",
               shot_template("Shot", "EnemyShot", "mordakmagia", "fire_magia"));
    files.file("templates/shot_magia_quenth.json",
               shot_template("Shot", "EnemyShot", "magia_quenth", "magia_quenth"));
    files.file("templates/shot_magia_quenth_script.json",
               shot_template("Shot", "EnemyShot", "magia_quenth_script", "fire"));
    files.file("templates/shot_magia_enemy.json",
               shot_template("Shot", "EnemyShot", "magia_enemy", ""));
    files.file("templates/shot_magia_nesmir.json",
               shot_template("Shot", "EnemyShot", "magia_nesmir", ""));
}

std::unique_ptr<test_world> story_fixture::make(const std::string& entities,
                                                const std::string& name, std::uint64_t seed) {
    // The scene text has to be stored before files.load runs below, since the world is built from
    // what that call returns.
    files.file("scenes/" + name + ".json", R"({"entities": [)" + entities + "]}");
    auto t = std::make_unique<test_world>(game::game_catalogue(),
                                          files.load(game::game_catalogue()), seed);
    // The scene is entered before this returns, so the trace already holds the first scene load
    // and any opening animations before a test runs a frame. Tests that count later events clear
    // the recorder or allow for those lines.
    t->w.load_scene_now(name);
    return t;
}

std::string manager(int health) {
    return R"({"name": "GameManager", "audio": ["beep"], "behaviours": [{"type": "GameManager", "fields": {"health": )" +
           std::to_string(health) + "}}]}";
}

std::string hud() {
    // Two entities come back in one string, already joined by a comma. The bar finds itself and
    // its fill by path, so renaming either means changing the fields as well.
    return R"({"name": "HealthBar", "ui": {"slider": {"min": 0, "max": 100, "value": 100}},
       "behaviours": [{"type": "health_bar", "fields": {"slider": "HealthBar", "fill": "HealthBar/Fill",
         "gradient": [{"time": 0, "colour": "#000000"}, {"time": 1, "colour": "#ffffff"}]}}],
       "children": [{"name": "Fill", "ui": {"image": {}}}]},
      {"name": "Joystick", "ui": {"joystick": true}})";
}

std::string fighter(float x, float y, const std::string& fields) {
    // The box is 1.6 high, so its bottom is 0.8 below y and GroundCheck lies 0.15 lower still.
    // Friction is 0 so that contacts do not drag on the run speed. Caller fields are appended
    // inside the behaviour's fields, after the wiring.
    return R"({"name": "Kairon", "tag": "Player", "layer": "Player", "position": [)" + num(x) +
           ", " + num(y) + R"(],
      "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [0.8, 1.6], "friction": 0}],
      "audio": ["beep", "boop"],
      "animator": {"initial": "idle", "states": {"idle": {}, "run": {}, "jump": {}, "hurt": {}, "magia_left": {}, "magia_right": {}}},
      "behaviours": [{"type": "solmer_blue", "fields": {"jump": 10, "magia": "bolt", "explosao": "boom",
        "firePoint": "Kairon/FirePoint", "groundCheck": "Kairon/GroundCheck", "joystick": "Joystick", "healthBar": "HealthBar")" +
           (fields.empty() ? "" : ", " + fields) + R"(}}],
      "children": [{"name": "FirePoint", "position": [0.8, 0]}, {"name": "GroundCheck", "position": [0, -0.95]}]})";
}

std::string floor_box(const std::string& name, float x0, float x1, float top,
                      const std::string& layer) {
    // The slab is 1 thick and its centre lies 0.5 below `top`. For -20, 20 and 0 that gives a
    // centre of (0, -0.5) and a width of 40; x0 must be the smaller end.
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": [)" +
           num((x0 + x1) / 2) + ", " + num(top - 0.5f) +
           R"(], "colliders": [{"shape": "box", "size": [)" + num(x1 - x0) + R"(, 1]}]})";
}

std::string block(const std::string& name, const std::string& tag, float x, float y, float w,
                  float h) {
    // The position is the centre: 1.5, 0.8, 1, 1.6 covers x from 1 to 2 and y from 0 to 1.6. Being
    // kinematic, the block is not pushed away by a fighter running into it.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "layer": "Enemy", "position": [)" + num(x) + ", " + num(y) +
           R"(], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [)" +
           num(w) + ", " + num(h) + "]}]}";
}

std::string patroller(const std::string& type, const std::string& name, float x, float top,
                      const std::string& fields) {
    // Field names are built from the type, with doctor as the exception: it uses groundCheckdoc,
    // while ostrix gives groundCheckostrix.
    const std::string ground = type == "doctor" ? "groundCheckdoc" : "groundCheck" + type;
    // Types outside these two share the plain "magia" field, but it is written out only for those
    // that shoot.
    const std::string shot = type == "quenth"   ? "magia_quenth_script"
                             : type == "nesmir" ? "magia_nesmir"
                                                : "magia";
    const bool shooter =
        type == "ostrix" || type == "quenth" || type == "doctor" || type == "nesmir";
    std::string wiring =
        R"(")" + ground + R"(": ")" + name + R"(/GroundCheck", "explosao": "boom")";
    if (shooter) wiring += R"(, ")" + shot + R"(": "pellet")";
    // Doctor has to be tested before the general case, because it also counts as a shooter and
    // would otherwise get the single firePoint field.
    if (type == "doctor")
        wiring += R"(, "firePoint1": ")" + name + R"(/FirePoint1", "firePoint2": ")" + name +
                  R"(/FirePoint2")";
    else if (shooter)
        wiring += R"(, "firePoint": ")" + name + R"(/FirePoint")";
    if (!fields.empty()) wiring += ", " + fields;
    // Half of the 1.4 height is 0.7, so the enemy stands exactly on `top`. Its ground check is 0.1
    // in front of the box edge and 0.1 above the floor. All fire points exist for every type; the
    // wiring decides which are used.
    return R"({"name": ")" + name + R"(", "tag": "enemy", "layer": "Enemy", "position": [)" +
           num(x) + ", " + num(top + 0.7f) +
           R"(], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1.4]}], "audio": ["beep", "boop"],
      "animator": {"initial": "rest", "states": {"rest": {}, "running": {}, "ostrel": {}, "attack1": {}, "attack2": {}, "attack3": {},
                   "golpe": {}, "dead": {}, "magia": {}}},
      "behaviours": [{"type": ")" +
           type + R"(", "fields": {)" + wiring + R"(}}],
      "children": [{"name": "GroundCheck", "position": [0.6, -0.6]}, {"name": "FirePoint", "position": [0.8, 0.1]},
                   {"name": "FirePoint1", "position": [0.8, 0.4]}, {"name": "FirePoint2", "position": [0.8, -0.2]}]})";
}

void feed(world& w, const std::string& script, double from) {
    // The loop takes a copy of each event so that its time can be shifted. With `from` at the
    // moment of a hit, "0.25 key down up" fires a quarter second after that hit.
    for (input_event e : parse_input_script(script, "test input")) {
        e.time += from;
        w.feed().push(e);
    }
}

std::vector<double> times_of(const recorder& r, const std::string& what) {
    std::vector<double> out;
    for (const auto& l : r.lines) {
        // The first space ends the time stamp, and the whole remainder must equal `what`. A line
        // "0.1 spawn Bolt bolt" therefore matches "spawn Bolt bolt" but not "spawn Bolt".
        const auto sp = l.find(' ');
        if (l.compare(sp + 1, std::string::npos, what) == 0)
            out.push_back(std::stod(l.substr(0, sp)));
    }
    return out;
}

std::vector<std::string> details(const recorder& r, const std::string& kind,
                                 const std::string& entity) {
    std::vector<std::string> out;
    // The space is part of the comparison, so an entity whose name merely begins with `entity` is
    // not mixed in.
    for (const auto& l : r.of(kind))
        if (l.compare(0, entity.size() + 1, entity + " ") == 0)
            out.push_back(l.substr(entity.size() + 1));
    return out;
}

std::size_t count_of(const recorder& r, const std::string& what) {
    return times_of(r, what).size();
}

}  // namespace kairon::testing
