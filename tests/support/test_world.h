// A small world for tests: a temporary assets folder written from strings, loaded with the
// real loader against a catalogue the test chooses, and a recorder of every trace event.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon::testing {

// The game's own assets, loaded once for the whole test run.
const asset_library& game_assets();

// Every world event as "TIME KIND ENTITY DETAIL" (time with three decimals).
class recorder : public world_observer {
public:
    explicit recorder(const world& w) : m_world(w) {}
    std::vector<std::string> lines;

    void on_scene(std::string_view name, int index) override {
        add("scene", "-", std::string(name) + " " + std::to_string(index));
    }
    void on_log(const entity* e, std::string_view line) override {
        add("log", e ? e->name() : "-", line);
    }
    void on_error(const entity* e, std::string_view msg) override {
        add("error", e ? e->name() : "-", msg);
    }
    void on_anim(const entity& e, std::string_view s) override { add("anim", e.name(), s); }
    void on_sound(const entity& e, int i, bool play) override {
        add("sound", e.name(), (play ? "play " : "stop ") + std::to_string(i));
    }
    void on_spawn(const entity& e, std::string_view t, vec3, vec3) override {
        add("spawn", e.name(), t);
    }
    void on_destroy(const entity& e) override { add("destroy", e.name(), ""); }
    void on_vibrate() override { add("vibrate", "-", ""); }
    void on_ads(std::string_view d) override { add("ads", "-", d); }
    void on_url(std::string_view u) override { add("url", "-", u); }

    // Lines of one kind, without their time.
    std::vector<std::string> of(const std::string& kind) const;
    std::size_t count(const std::string& kind) const { return of(kind).size(); }
    void clear() { lines.clear(); }

private:
    void add(const char* kind, std::string_view entity, std::string_view detail);
    const world& m_world;
};

class test_assets {
public:
    test_assets();
    ~test_assets();

    // Files relative to the assets folder, e.g. "scenes/a.json".
    test_assets& file(const std::string& relative, const std::string& text);
    // A default project.json unless one was written; `build_order` names the scenes.
    test_assets& project(const std::vector<std::string>& build_order,
                         const std::string& extra = "");
    std::unique_ptr<asset_library> load(const catalogue& types) const;
    std::string dir() const { return m_dir.string(); }

private:
    std::filesystem::path m_dir;
};

// A world over a loaded library, with a recorder attached.
struct test_world {
    test_world(const catalogue& types, std::unique_ptr<asset_library> lib, std::uint64_t seed = 1)
        : assets(std::move(lib)), w(*assets, types, seed), rec(w) {
        w.add_observer(&rec);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) w.frame(dt);
    }
    // Runs whole frames until the game time reaches t.
    void until(double t, float dt = 1.0f / 60.0f) {
        while (w.time() + 1e-9 < t) w.frame(dt);
    }
    std::unique_ptr<asset_library> assets;
    world w;
    recorder rec;
};

}  // namespace kairon::testing
