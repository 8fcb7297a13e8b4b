/*
 * Writes a temporary assets folder, loads it with the real loader, and keeps world events as text
 * lines that tests query by kind. Each test_assets owns one folder from construction to
 * destruction. Its writing calls return the object so they can be chained, and must come before
 * load.
 */
#include "support/test_world.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

#include "app/trace.h"
#include "game/catalogue.h"

namespace kairon::testing {

const asset_library& game_assets() {
    static const auto assets = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    return *assets;
}

// In "0.500 log Boss hello" the spaces at 5 and 9 enclose the kind, and "Boss hello" is returned.
// An event without detail yields the entity name alone.
std::vector<std::string> recorder::of(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        const auto a = l.find(' ');
        const auto b = l.find(' ', a + 1);
        if (l.compare(a + 1, b - a - 1, kind) == 0) out.push_back(l.substr(b + 1));
    }
    return out;
}

void recorder::add(const char* kind, std::string_view entity, std::string_view detail) {
    lines.push_back(app::fixed3(m_world.time()) + " " + kind + " " + std::string(entity) +
                    (detail.empty() ? "" : " ") + std::string(detail));
}

test_assets::test_assets() {
    // The process id separates test programs running at once, and the counter separates objects
    // within one.
    static std::atomic<int> counter{0};
    m_dir = std::filesystem::temp_directory_path() /
            ("kairon-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(m_dir / "scenes");
    std::filesystem::create_directories(m_dir / "templates");
}

test_assets::~test_assets() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the program.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

test_assets& test_assets::file(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((m_dir / relative).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load can follow. An existing file is replaced.
    std::ofstream(m_dir / relative, std::ios::binary) << text;
    return *this;
}

// `build_order` must not be empty, since its first scene becomes the entry scene. `extra` is
// placed straight after the clips object, so it has to start with a comma.
test_assets& test_assets::project(const std::vector<std::string>& build_order,
                                  const std::string& extra) {
    std::string order;
    for (const auto& s : build_order) order += (order.empty() ? "\"" : ", \"") + s + "\"";
    return file("project.json", R"({
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "", "UI", "", "", "Platform", "Player", "Enemy", "Shot"],
  "raycast_ignore_layer": "Ignore Raycast",
  "collisions": {"ignore": [["Shot", "Player"]]},
  "physics": {"step": 0.02, "gravity": [0, -10]},
  "build_order": [)" + order + R"(],
  "entry_scene": ")" + build_order.front() +
                                    R"(",
  "settings": {"ads.banner_unit": "unit-a", "ads.super_banner_unit": "unit-b"},
  "clips": {"beep": {"wave": "sine", "frequency": 440, "duration": 0.1}, "boop": {"wave": "square", "frequency": 220, "duration": 0.1}})" +
                                    extra + "\n}\n");
}

std::unique_ptr<asset_library> test_assets::load(const catalogue& types) const {
    // The game reads only the templates its scenes name; tests instantiate the others by
    // name, so every template written here is loaded too.
    const file_source source(m_dir.string());
    auto lib = load_assets(source, types);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_dir / "templates"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting makes the load order the same on every run.
    std::sort(names.begin(), names.end());
    for (const auto& n : names) load_template(*lib, source, types, n);
    return lib;
}

}  // namespace kairon::testing
