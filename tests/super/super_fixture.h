// A small harness for the super campaign's tests: the project's real assets (loaded once),
// a world running a scene given as text or by name, its trace captured line by line, and
// input given in the input-script format.
#pragma once

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/trace.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon::testing {

std::string assets_dir();
asset_library& project_assets();

struct trace_line {
    double time = 0;
    std::string kind, entity, detail;
};
std::vector<trace_line> parse_trace(const std::string& text);

class scene_run {
public:
    // A scene from text (named "test_scene_N", outside the build order) or a project scene.
    static std::unique_ptr<scene_run> from_text(const std::string& json);
    static std::unique_ptr<scene_run> named(const std::string& scene);

    kairon::world& world() { return *m_world; }
    // Input events, in the input-script format, with times relative to now.
    void input(const std::string& script);
    void frames(int n);
    void seconds(double s);
    double now() const { return m_world->time(); }
    const std::string& scene_name() const { return m_world->scene_name(); }

    ref<entity> find(const std::string& path) const;
    template <class T>
    T& get(const std::string& path) const {
        return *find(path)->get<T>();
    }
    ref<entity> spawn(const std::string& tmpl, vec3 position, vec3 rotation = {});

    std::vector<trace_line> trace() const { return parse_trace(m_out.str()); }
    // Lines of one kind (and entity, and detail, when not empty), at or after `from`.
    std::vector<trace_line> lines(const std::string& kind, const std::string& entity = "",
                                  const std::string& detail = "", double from = 0) const;
    std::size_t errors() const { return m_trace->errors(); }

private:
    scene_run() = default;
    void start(const scene_desc& scene, int build_index);

    std::unique_ptr<kairon::world> m_world;
    std::ostringstream m_out;
    std::unique_ptr<app::trace_writer> m_trace;
};

constexpr float k_frame = 1.0f / 60;

// The building blocks of the test scenes, as scene-file text.
std::string game_manager(int health_super = 1000);
std::string bar(const std::string& name);
std::string joystick_ui();
std::string ground();

// A scene with a game manager, ground, the fighter template at (x, 1) wired to its bar and
// joystick, and whatever else is given (entities, comma-separated).
std::string fighter_scene(const std::string& extra, float x = 0, int health_super = 1000);

// A boss of the given behaviour type with no body of its own, so that only the behaviour
// moves it: five audio sources, the animator states it plays, "HitBox" and "FirePoint".
// `fields` are added to its behaviour's fields (text of JSON members, may be empty).
std::string inline_boss(const std::string& type, const std::string& name, float x, float y,
                        const std::string& fields = "", int audio_sources = 5);

}  // namespace kairon::testing
