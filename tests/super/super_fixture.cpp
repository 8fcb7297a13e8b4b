/*
 * Builds scene text from small JSON pieces, runs it in a world over one shared asset library, and
 * turns the trace that world writes into records a test can filter. A run begins in from_text or
 * named, and both end in start, which sets up the world, its trace and the scene. Time then
 * advances as the test calls frames or seconds, and input must be queued before the frames meant
 * to see it. Scenes added to the library stay there for later runs in the same process.
 */
#include "super_fixture.h"

#include <cstdlib>

#include "engine/input_script.h"
#include "game/catalogue.h"

namespace kairon::testing {

std::string assets_dir() {
    const char* env = std::getenv("KAIRON_ASSETS");
    // A variable set to an empty string counts as unset.
    return env && *env ? env : KAIRON_SOURCE_ASSETS;
}

asset_library& project_assets() {
    // Loaded on the first call, so changing KAIRON_ASSETS after that has no effect.
    static std::unique_ptr<asset_library> lib = load_assets(assets_dir(), game::game_catalogue());
    return *lib;
}

std::vector<trace_line> parse_trace(const std::string& text) {
    std::vector<trace_line> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        trace_line t;
        std::istringstream fields(line);
        std::string time;
        std::getline(fields, time, '\t');
        std::getline(fields, t.kind, '\t');
        std::getline(fields, t.entity, '\t');
        // Read without a tab delimiter, so the detail keeps any tabs of its own.
        std::getline(fields, t.detail);
        // std::stod throws when the time is empty or not a number, so a malformed line ends the
        // parse instead of giving a zero time.
        t.time = std::stod(time);
        out.push_back(std::move(t));
    }
    return out;
}

std::unique_ptr<scene_run> scene_run::from_text(const std::string& json) {
    // Kept in the library under a name of its own, so that a restart can load it again.
    static int count = 0;
    // Numbers start at 1 and are not reused, so a new scene does not replace the description an
    // earlier run was started from.
    const std::string name = "test_scene_" + std::to_string(++count);
    asset_library& lib = project_assets();
    lib.scenes[name] = parse_scene(json, name + ".json", name, lib, game::game_catalogue());
    std::unique_ptr<scene_run> r(new scene_run);
    r->start(*lib.scenes[name], -1);
    return r;
}

std::unique_ptr<scene_run> scene_run::named(const std::string& scene) {
    std::unique_ptr<scene_run> r(new scene_run);
    const asset_library& lib = project_assets();
    // An unknown scene name throws from at() instead of adding an empty entry.
    r->start(*lib.scenes.at(scene), lib.project.build_index(scene));
    return r;
}

// The order matters: the writer needs the world, and it must be observing before the scene loads
// or the events of the load would be absent from the trace.
void scene_run::start(const scene_desc& scene, int build_index) {
    m_world = std::make_unique<kairon::world>(project_assets(), game::game_catalogue());
    m_trace = std::make_unique<app::trace_writer>(*m_world, m_out, false);
    m_world->add_observer(m_trace.get());
    m_world->load_scene_now(scene, build_index);
}

// After three frames now() is 2/60, so the base is 3/60 and an event written at time 0 falls on
// the fourth frame.
void scene_run::input(const std::string& script) {
    // The next frame starts one frame time from now (the first frame starts at 0).
    const double base = m_world->frame_count() == 0 ? 0.0 : now() + k_frame;
    for (input_event e : parse_input_script(script, "test input")) {
        e.time += base;
        m_world->feed().push(e);
    }
}

void scene_run::frames(int n) {
    for (int i = 0; i < n; ++i) m_world->frame(k_frame);
}

void scene_run::seconds(double s) {
    // Rounds to the nearest frame. As a float, k_frame is slightly above 1/60, so 0.5 seconds
    // gives about 29.999998; a plain cast would run 29 frames, and the added half makes it 30.
    frames(static_cast<int>(s / k_frame + 0.5));
}

// Throws where the world finds nothing, so get can dereference the result and a mistyped path is
// named in the failure.
ref<entity> scene_run::find(const std::string& path) const {
    ref<entity> e = m_world->find(path);
    if (!e) throw std::runtime_error("no entity " + path + " in the test scene");
    return e;
}

ref<entity> scene_run::spawn(const std::string& tmpl, vec3 position, vec3 rotation) {
    return m_world->instantiate(*project_assets().templates.at(tmpl), position, rotation);
}

std::vector<trace_line> scene_run::lines(const std::string& kind, const std::string& entity,
                                         const std::string& detail, double from) const {
    std::vector<trace_line> out;
    // The whole trace text is parsed again on each call, so lines from the latest frame are
    // included. The 1e-9 lets a line at `from` itself pass despite rounding.
    for (auto& t : trace())
        if (t.kind == kind && (entity.empty() || t.entity == entity) &&
            (detail.empty() || t.detail == detail) && t.time >= from - 1e-9)
            out.push_back(t);
    return out;
}

std::string game_manager(int health_super) {
    return R"({"name": "GameManager", "audio": ["quota"],
               "behaviours": [{"type": "GameManager", "fields": {"health_super": )" +
           std::to_string(health_super) + "}}]}";
}

// The name is used three times: for "PlayerBar" the slider is "PlayerBar" and the fill is
// "PlayerBar/Fill", the child declared at the end. It is inserted unescaped, so it must not
// contain quotes or backslashes.
std::string bar(const std::string& name) {
    return R"({"name": ")" + name + R"(", "ui": {"slider": {"min": 0, "max": 1000, "value": 1000}},
               "behaviours": [{"type": "health_bar", "fields": {"slider": ")" +
           name + R"(", "fill": ")" + name + R"(/Fill",
                   "gradient": [{"time": 0, "colour": "#ff0000"}, {"time": 1, "colour": "#00ff00"}]}}],
               "children": [{"name": "Fill", "ui": {"image": {}}}]})";
}

std::string joystick_ui() {
    return R"({"name": "Joystick", "ui": {"joystick": true}})";
}

std::string ground() {
    return R"({"name": "Ground", "layer": "Platform", "position": [0, -0.5],
               "colliders": [{"shape": "box", "size": [200, 1]}]})";
}

// The names "PlayerBar" and "Joystick" in the fighter's fields must match the entities built just
// before it. The comma ahead of `extra` is added only when there is something to follow, as JSON
// allows no trailing comma.
std::string fighter_scene(const std::string& extra, float x, int health_super) {
    return R"({"entities": [)" + game_manager(health_super) + "," + ground() + "," +
           bar("PlayerBar") + "," + joystick_ui() + R"(,
        {"template": "super_kairon", "name": "Kairon", "position": [)" +
           std::to_string(x) + R"(, 1],
         "fields": {"kairon_super": {"joystick": "Joystick", "healthBar": "PlayerBar"}}})" +
           (extra.empty() ? "" : "," + extra) + "]}";
}

std::string inline_boss(const std::string& type, const std::string& name, float x, float y,
                        const std::string& fields, int audio_sources) {
    std::string audio;
    // Three sources give "hit", "hit", "hit"; zero leaves the list empty.
    for (int i = 0; i < audio_sources; ++i) audio += std::string(i ? ", " : "") + "\"hit\"";
    // The hit box and fire point are referred to by paths that start with the boss's name, so they
    // follow it when it changes. `fields` is joined with a comma here and must not begin with one.
    return R"({"name": ")" + name + R"(", "tag": "enemy", "layer": "Enemy", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(],
        "audio": [)" +
           audio +
           R"(],
        "animator": {"initial": "idle", "states": {
            "idle": {}, "running": {}, "magia": {"length": 0.5, "loop": false, "next": "idle"},
            "golpe": {"length": 0.15, "loop": false, "next": "idle"}, "dead": {"loop": false},
            "attack1": {"length": 0.2, "loop": false, "next": "idle"},
            "attack2": {"length": 0.2, "loop": false, "next": "idle"},
            "attack3": {"length": 0.2, "loop": false, "next": "idle"}}},
        "behaviours": [{"type": ")" +
           type + R"(", "fields": {"attackHitBox": ")" + name + R"(/HitBox", "firePoint": ")" +
           name + R"(/FirePoint",
            "magia": "fireball", "explosao": "explosion")" +
           (fields.empty() ? "" : ", " + fields) + R"(}}],
        "children": [{"name": "HitBox", "layer": "EnemyHitBox", "position": [-2, 0]},
                     {"name": "FirePoint", "position": [-1.9, 0]}]})";
}

}  // namespace kairon::testing
