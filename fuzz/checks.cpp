#include "fuzz/checks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon::fuzz {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The project's own assets, read once: fuzzed scenes and templates load against them.
struct project_assets {
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> lib = load_assets(KAIRON_SOURCE_ASSETS, types);
    std::string demo_scene = read_text(fs::path(KAIRON_SOURCE_ASSETS) / "scenes" / "demo.json");
    std::vector<std::pair<std::string, std::string>> templates;  // name, text; in file order

    project_assets() {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(fs::path(KAIRON_SOURCE_ASSETS) / "templates"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) templates.emplace_back(f.stem().string(), read_text(f));
    }
};

project_assets& assets() {
    static project_assets a;
    return a;
}

// A moment of game time: enough for start steps, physics steps, contacts and the first
// delayed calls, short enough to keep the fuzzers quick.
void run_for_a_moment(world& w) {
    for (int i = 0; i < 30; ++i) w.frame(0.05f);
}

}  // namespace

std::string one_clear_line(std::string_view line, std::string_view prefix, std::size_t max_bytes) {
    if (line.substr(0, prefix.size()) != prefix) return "error line does not start with \"" + std::string(prefix) + "\": " + std::string(line.substr(0, 200));
    if (line.size() > max_bytes) return "error line is " + std::to_string(line.size()) + " bytes long";
    if (line.size() == prefix.size()) return "error line says nothing after its place";
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f) return "error line holds control character " + std::to_string(c) + " at byte " + std::to_string(i);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + n > line.size()) return "error line is not UTF-8 at byte " + std::to_string(i);
        std::uint32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(line[i + k]);
            if ((cc >> 6) != 0x2) return "error line is not UTF-8 at byte " + std::to_string(i + k);
            cp = (cp << 6) | (cc & 0x3f);
        }
        const bool overlong = (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return "error line is not UTF-8 at byte " + std::to_string(i);
        i += n;
    }
    return {};
}

std::string check_scene(std::string_view data) {
    project_assets& a = assets();
    std::unique_ptr<scene_desc> scene;
    try {
        scene = parse_scene(std::string(data), "fuzz.json", "fuzz", *a.lib, a.types);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "fuzz.json:/");
    }
    world w(*a.lib, a.types, 1);
    w.load_scene_now(*scene, -1);
    run_for_a_moment(w);
    return {};
}

std::string check_template(std::string_view data) {
    project_assets& a = assets();
    std::unique_ptr<entity_template> t;
    try {
        t = parse_template(std::string(data), "fuzz_template.json", "fuzz_template", *a.lib, a.types);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "fuzz_template.json:/");
    }
    const scene_desc empty;
    world w(*a.lib, a.types, 1);
    w.load_scene_now(empty, -1);
    w.instantiate(*t, {0, 0, 0}, {0, 0, 0});
    w.instantiate(*t, {0.25f, 0.5f, 0}, {0, -180, 0});
    run_for_a_moment(w);
    return {};
}

std::string check_project(std::string_view data) {
    project_assets& a = assets();
    asset_library lib;
    try {
        lib.project = parse_project(data, "project.json");
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "project.json:/");
    }
    // The project's own templates and demo scene, read against the fuzzed settings.
    for (const auto& [name, text] : a.templates) {
        const std::string file = name + ".json";
        try {
            auto t = parse_template(text, file, name, lib, a.types);
            lib.templates[name] = std::move(t);
        } catch (const load_error& e) {
            if (auto fault = one_clear_line(e.what(), file + ":/"); !fault.empty()) return fault;
        }
    }
    std::unique_ptr<scene_desc> scene;
    try {
        scene = parse_scene(a.demo_scene, "demo.json", "demo", lib, a.types);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "demo.json:/");
    }
    world w(lib, a.types, 1);
    w.load_scene_now(*scene, lib.project.build_index("demo"));
    run_for_a_moment(w);
    return {};
}

std::string check_input_script(std::string_view data) {
    std::vector<input_event> events;
    try {
        events = parse_input_script(data, "fuzz.input");
    } catch (const script_error& e) {
        return one_clear_line(e.what(), "fuzz.input:");
    }
    // What is written back must read as the same events, and writing them again must give the
    // same text: a recorded session replays, and a replay recorded again is the same file.
    std::string written;
    for (const auto& e : events) written += format_input_event(e) + "\n";
    std::vector<input_event> again;
    try {
        again = parse_input_script(written, "written.input");
    } catch (const script_error& e) {
        return std::string("written events do not read back: ") + e.what();
    }
    if (again.size() != events.size()) return "written events read back as " + std::to_string(again.size()) + " events, not " + std::to_string(events.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        const std::string first = format_input_event(events[i]);
        const std::string second = format_input_event(again[i]);
        if (first != second) return "event " + std::to_string(i) + " written as \"" + first + "\" is written again as \"" + second + "\"";
    }
    input_feed feed;
    input_state state;
    for (const auto& e : events) feed.push(e);
    double t = 0;
    for (int i = 0; i < 120 && !feed.idle(); ++i, t += 1.0 / 60.0) {
        feed.begin_frame(t, 1.0f / 60.0f, state);
        std::set<int> ids;
        for (const auto& touch : state.touches())
            if (!ids.insert(touch.id).second) return "touch " + std::to_string(touch.id) + " is down twice";
        if (state.screen_width() < 1 || state.screen_height() < 1) return "screen size below one pixel";
        if (std::fabs(state.joystick_x()) > 1 || std::fabs(state.joystick_y()) > 1) return "joystick outside -1..1";
    }
    return {};
}

}  // namespace kairon::fuzz
