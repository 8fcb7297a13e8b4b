#include "fuzz/checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "app/trace.h"
#include "bot/autoplay_bot.h"
#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon::fuzz {
namespace {

// The project's own files, read once, served from memory: the fuzzed settings are read
// against the real scenes and templates without touching the disk again.
class memory_source final : public asset_source {
public:
    std::map<std::string, std::string> files;
    std::optional<std::string> try_read(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::string where(const std::string& name) const override { return name; }
};

// The project's own assets: fuzzed scenes and templates load against them, and the
// campaigns' scenes are what the fuzzed settings and input scripts drive.
struct project_assets {
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> lib = load_assets(KAIRON_SOURCE_ASSETS, types);
    memory_source files;
    std::vector<std::string> campaign;  // scenes of the build order that hold entities

    project_assets() {
        const file_source disk(KAIRON_SOURCE_ASSETS);
        for (const auto& [name, t] : lib->templates)
            files.files["templates/" + name + ".json"] = disk.read("templates/" + name + ".json");
        for (const auto& name : lib->project.build_order) {
            files.files["scenes/" + name + ".json"] = disk.read("scenes/" + name + ".json");
            if (!lib->scenes.at(name)->entities.empty()) campaign.push_back(name);
        }
    }
};

project_assets& assets() {
    static project_assets a;
    return a;
}

// Picks one of n by the input's bytes (FNV-1a), the same way in every build.
std::size_t pick(std::string_view data, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
    return static_cast<std::size_t>(h % n);
}

// A player at the controls for the scene and template targets: the game's behaviours read
// keys, touches and the joystick.
const std::vector<input_event>& player_input() {
    static const std::vector<input_event> events = parse_input_script(
        "0 key down d\n0 joystick 0.6 0.6\n0.1 key down space\n0.2 touch began 1 1500 540\n0.3 key "
        "down up\n"
        "0.4 touch began 2 200 200\n0.5 touch moved 2 260 210\n0.6 key up d\n0.6 key down a\n0.7 "
        "touch ended 2 260 210\n"
        "1.1 touch ended 1 1500 540\n1.2 joystick -0.6 0\n",
        "moment.txt");
    return events;
}

// The first line of a trace whose time is before the line above it, or empty.
std::string time_going_back(const std::string& trace) {
    double last = -1;
    std::size_t at = 0;
    while (at < trace.size()) {
        const std::size_t end = std::min(trace.find('\n', at), trace.size());
        const double t = std::strtod(trace.c_str() + at, nullptr);
        if (t < last)
            return "trace time goes back: " +
                   trace.substr(at, std::min<std::size_t>(end - at, 160));
        last = t;
        at = end + 1;
    }
    return {};
}

struct game_run {
    const asset_library* lib;
    const scene_desc* scene;
    int build_index = -1;
    std::vector<input_event> input;
    bool bot = false;
    int frames = 30;
    float dt = 0.05f;
    std::function<void(world&)> at_start;
};

// What must hold between two frames: everything destroyed in a frame is gone by its end, and
// every behaviour alive belongs to a live entity of the world.
std::string between_frames(const world& w, std::size_t behaviours_before) {
    std::size_t held = 0;
    for (const entity* e : w.entities()) {
        if (e->destroyed())
            return "entity \"" + e->name() + "\" is still there, pending removal, after its frame";
        held += e->behaviours().size();
    }
    const std::size_t live = behaviour::live_count() - behaviours_before;
    if (live != held)
        return std::to_string(live) + " behaviours are alive but the world's entities hold " +
               std::to_string(held) + ": some belong to entities that are gone";
    return {};
}

// Runs the game once; its trace goes to `trace`.
std::string run_once(const game_run& s, std::string& trace) {
    const std::size_t before = behaviour::live_count();
    std::string fault;
    {
        world w(*s.lib, assets().types, 1);
        std::ostringstream out;
        app::trace_writer rec(w, out, false);
        w.add_observer(&rec);
        for (const auto& e : s.input) w.feed().push(e);
        std::unique_ptr<bot::autoplay_bot> bot;
        if (s.bot) bot = std::make_unique<bot::autoplay_bot>(1);
        w.load_scene_now(*s.scene, s.build_index);
        if (s.at_start) s.at_start(w);
        for (int i = 0; i < s.frames && fault.empty(); ++i) {
            if (bot) bot->before_frame(w, i == 0 ? 0.0 : w.time() + s.dt);
            w.frame(s.dt);
            fault = between_frames(w, before);
        }
        rec.end(w.frame_count());
        rec.dump();
        w.remove_observer(&rec);
        trace = out.str();
        if (fault.empty()) fault = time_going_back(trace);
    }
    if (fault.empty() && behaviour::live_count() != before)
        fault =
            std::to_string(behaviour::live_count() - before) + " behaviours outlived their world";
    return fault;
}

// Runs the game twice: both runs must keep the rules and give the same trace.
std::string run_twice(const game_run& s) {
    std::string first, second;
    if (auto fault = run_once(s, first); !fault.empty()) return fault;
    if (auto fault = run_once(s, second); !fault.empty()) return "second run: " + fault;
    if (first != second) {
        std::size_t i = 0;
        while (i < first.size() && i < second.size() && first[i] == second[i]) ++i;
        const std::size_t from =
            first.rfind('\n', i) == std::string::npos ? 0 : first.rfind('\n', i) + 1;
        return "the same input gave another trace the second time, from: " +
               first.substr(from, 120) + " / " + second.substr(from, 120);
    }
    return {};
}

}  // namespace

std::string one_clear_line(std::string_view line, std::string_view prefix, std::size_t max_bytes) {
    if (line.substr(0, prefix.size()) != prefix)
        return "error line does not start with \"" + std::string(prefix) +
               "\": " + std::string(line.substr(0, 200));
    if (line.size() > max_bytes)
        return "error line is " + std::to_string(line.size()) + " bytes long";
    if (line.size() == prefix.size()) return "error line says nothing after its place";
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x20 || c == 0x7f)
            return "error line holds control character " + std::to_string(c) + " at byte " +
                   std::to_string(i);
        std::size_t n = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xe  ? 3
                        : (c >> 3) == 0x1e ? 4
                                           : 0;
        if (n == 0 || i + n > line.size())
            return "error line is not UTF-8 at byte " + std::to_string(i);
        std::uint32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(line[i + k]);
            if ((cc >> 6) != 0x2) return "error line is not UTF-8 at byte " + std::to_string(i + k);
            cp = (cp << 6) | (cc & 0x3f);
        }
        const bool overlong =
            (n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
        if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return "error line is not UTF-8 at byte " + std::to_string(i);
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
    game_run s;
    s.lib = a.lib.get();
    s.scene = scene.get();
    s.input = player_input();
    return run_twice(s);
}

std::string check_template(std::string_view data) {
    project_assets& a = assets();
    std::unique_ptr<entity_template> t;
    try {
        t = parse_template(std::string(data), "fuzz_template.json", "fuzz_template", *a.lib,
                           a.types);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "fuzz_template.json:/");
    }
    const scene_desc empty;
    game_run s;
    s.lib = a.lib.get();
    s.scene = &empty;
    s.input = player_input();
    s.at_start = [&](world& w) {
        w.instantiate(*t, {0, 0, 0}, {0, 0, 0});
        w.instantiate(*t, {0.25f, 0.5f, 0}, {0, -180, 0});
    };
    return run_twice(s);
}

std::string check_project(std::string_view data) {
    project_assets& a = assets();
    asset_library lib;
    try {
        lib.project = parse_project(data, "project.json");
    } catch (const load_error& e) {
        return one_clear_line(e.what(), "project.json:/");
    }
    // One of the campaigns' scenes, with the templates it names, read against the fuzzed
    // settings; the input picks which.
    const std::string& name = a.campaign[pick(data, a.campaign.size())];
    const scene_desc& real = *a.lib->scenes.at(name);
    std::set<std::string> named;
    std::function<void(const entity_desc&)> walk = [&](const entity_desc& d) {
        if (!d.template_name.empty()) named.insert(d.template_name);
        for (const auto& b : d.behaviours)
            for (const auto& v : b.fields)
                if (v.tmpl) named.insert(v.tmpl->name);
        for (const auto& c : d.children) walk(c);
    };
    for (const auto& e : real.entities) walk(e);
    for (const auto& t : named) {
        try {
            load_template(lib, a.files, a.types, t);
        } catch (const load_error& e) {
            if (auto fault = one_clear_line(e.what(), "templates/"); !fault.empty()) return fault;
            return {};  // the scene cannot load without it
        }
    }
    const std::string file = "scenes/" + name + ".json";
    std::unique_ptr<scene_desc> scene;
    try {
        scene = parse_scene(*a.files.try_read(file), file, name, lib, a.types);
    } catch (const load_error& e) {
        return one_clear_line(e.what(), file + ":/");
    }
    game_run s;
    s.lib = &lib;
    s.scene = scene.get();
    s.build_index = lib.project.build_index(name);
    s.input = player_input();
    return run_twice(s);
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
    if (again.size() != events.size())
        return "written events read back as " + std::to_string(again.size()) + " events, not " +
               std::to_string(events.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        const std::string first = format_input_event(events[i]);
        const std::string second = format_input_event(again[i]);
        if (first != second)
            return "event " + std::to_string(i) + " written as \"" + first +
                   "\" is written again as \"" + second + "\"";
    }
    input_feed feed;
    input_state state;
    for (const auto& e : events) feed.push(e);
    double t = 0;
    for (int i = 0; i < 120 && !feed.idle(); ++i, t += 1.0 / 60.0) {
        feed.begin_frame(t, 1.0f / 60.0f, state);
        std::set<int> ids;
        for (const auto& touch : state.touches())
            if (!ids.insert(touch.id).second)
                return "touch " + std::to_string(touch.id) + " is down twice";
        if (state.screen_width() < 1 || state.screen_height() < 1)
            return "screen size below one pixel";
        if (std::fabs(state.joystick_x()) > 1 || std::fabs(state.joystick_y()) > 1)
            return "joystick outside -1..1";
    }
    // Then a campaign scene, the input picks which, played by the bot and the script at once.
    project_assets& a = assets();
    const std::string& name = a.campaign[pick(data, a.campaign.size())];
    game_run s;
    s.lib = a.lib.get();
    s.scene = a.lib->scenes.at(name).get();
    s.build_index = a.lib->project.build_index(name);
    s.input = std::move(events);
    s.bot = true;
    s.frames = 45;  // 1.5 s: the bot acts a fifth of a second after it sees
    s.dt = 1.0f / 30;
    return run_twice(s);
}

}  // namespace kairon::fuzz
