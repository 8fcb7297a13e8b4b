/*
 * Turns the settings and the progress into JSON text and back, then ties that to a storage. The
 * parse functions begin with defaults, take over what passes its check and keep just the first
 * complaint; the format functions write the same keys the parsers read. A load that meets an
 * unreadable file moves it aside or holds its name, and the save functions look at that hold
 * first. So a load has to come before a save, on the same storage object.
 */
#include "frontend/platform/settings.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/world.h"

namespace kairon::frontend {
namespace {

using json = nlohmann::json;

// Nothing of ours nests deeper; a deeper file is not ours and is not walked.
constexpr int k_max_depth = 4;
// Applies to each campaign's list and, separately, to the best times.
constexpr std::size_t k_max_scenes = 256;
// A best time past a day of play is not one of ours.
constexpr std::int64_t k_max_best_ms = 24LL * 3600 * 1000;

// False means the text nests too deeply, while malformed text throws json::exception for the
// caller to catch, so each gets its own message. The outermost object is depth 0, a key bound in
// controls is at depth 2 and a scene in a reached list at depth 3.
bool parse_bounded(std::string_view text, json& out) {
    bool too_deep = false;
    out = json::parse(
        text.begin(), text.end(),
        [&](int depth, json::parse_event_t, json&) {
            // Once set, the flag makes the callback refuse everything that follows; the parser
            // still reads to the end, so a syntax error further on throws all the same.
            if (depth > k_max_depth) too_deep = true;
            return !too_deep;
        },
        true);
    return !too_deep && !out.is_discarded();
}

// The first problem wins, which keeps a load's warning to one line.
void note(std::string& problem, const std::string& what) {
    if (problem.empty()) problem = what;
}

// A missing key or a wrong type leaves out as it was, which is the default the caller started
// with.
void read_volume(const json& j, const char* key, float& out, std::string& problem) {
    if (!j.contains(key)) return;
    const json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        note(problem, std::string(key) + " is not a number");
        return;
    }
    const double d = v.get<double>();
    // A number out of range is reported but still used at the nearest end: 1.5 gives 1.0 and -0.2
    // gives 0.
    if (d < 0 || d > 1) note(problem, std::string(key) + " is outside 0..1");
    out = static_cast<float>(std::clamp(d, 0.0, 1.0));
}

void read_flag(const json& j, const char* key, bool& out, std::string& problem) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
        note(problem, std::string(key) + " is not true or false");
        return;
    }
    out = j[key].get<bool>();
}

// Keys the window keeps for itself, or that SDL does not know, cannot be bound. A name with a
// control character (a NUL would cut "A\0B" to "A") is no key's name.
bool bindable(const std::string& key) {
    // Without the cast, the bytes of a non-ASCII name would be negative where char is signed, and
    // would pass for control characters.
    for (char c : key)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    const SDL_Scancode sc = SDL_GetScancodeFromName(key.c_str());
    return sc != SDL_SCANCODE_UNKNOWN && sc != SDL_SCANCODE_ESCAPE && sc != SDL_SCANCODE_F1 &&
           sc != SDL_SCANCODE_F11 && sc != SDL_SCANCODE_M;
}

std::string warn_text(storage& store, const char* file, const std::string& what) {
    return "kairon: " + store.where(file) + ": " + what;
}

}  // namespace

std::map<std::string, std::string> settings::default_controls() {
    return {{"left", "A"}, {"right", "D"}, {"jump", "W"}, {"strike", "Space"}, {"charge", "F"}};
}

bool progress::reach(const std::string& campaign, const std::string& scene) {
    auto& list = reached[campaign];
    if (std::find(list.begin(), list.end(), scene) != list.end()) return false;
    list.push_back(scene);
    return true;
}

std::string format_best(std::int64_t ms) {
    // Hundredths are cut, not rounded, so a time never reads better than a whole hundredth below
    // it: 41239 ms is 4123 hundredths, shown as 0:41.23. Minutes do not roll over into hours, so
    // one hour reads 60:00.00.
    const long long hundredths = ms / 10;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return buf;
}

progress::offer progress::offer_time(const std::string& scene, std::int64_t ms) {
    auto it = best.find(scene);
    if (it == best.end()) {
        best[scene] = ms;
        return offer::first;
    }
    // With a best of 41230, another 41230 is not_better and 41229 replaces it.
    if (ms >= it->second) return offer::not_better;
    it->second = ms;
    return offer::better;
}

std::string progress::furthest(const std::string& campaign, const asset_library& assets) const {
    auto it = reached.find(campaign);
    if (it == reached.end()) return {};
    std::string best;
    // Starting at -1 means a scene with a negative build index is never picked; if no scene
    // qualifies, the result stays empty.
    int best_index = -1;
    for (const std::string& s : it->second)
        if (const int i = assets.project.build_index(s); i > best_index) {
            best = s;
            best_index = i;
        }
    return best;
}

settings parse_settings(std::string_view text, std::string& problem) {
    settings s;
    problem.clear();
    json j;
    try {
        if (!parse_bounded(text, j)) {
            problem = "nested too deeply";
            return s;
        }
    } catch (const json::exception&) {
        // Empty text throws in the parser too, so it is told apart here.
        problem = text.empty() ? "empty" : "not JSON";
        return s;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return s;
    }
    read_volume(j, "music_volume", s.music_volume, problem);
    read_volume(j, "effects_volume", s.effects_volume, problem);
    read_flag(j, "vibration", s.vibration, problem);
    read_flag(j, "fullscreen", s.fullscreen, problem);
    read_flag(j, "health_number", s.health_number, problem);
    read_flag(j, "jump_button", s.jump_button, problem);
    read_flag(j, "left_handed", s.left_handed, problem);
    read_flag(j, "screen_shake", s.screen_shake, problem);
    read_flag(j, "reduced_flashing", s.reduced_flashing, problem);
    read_flag(j, "high_contrast", s.high_contrast, problem);
    if (j.contains("language")) {
        const json& l = j["language"];
        if (l.is_string() && (l == "" || l == "en" || l == "pt" || l == "es"))
            s.language = l.get<std::string>();
        else
            note(problem, "language is not \"en\", \"pt\" or \"es\"");
    }
    read_flag(j, "ghost", s.ghost, problem);
    if (j.contains("controls")) {
        const json& c = j["controls"];
        if (!c.is_object()) {
            note(problem, "controls is not an object");
        } else {
            for (const char* action : k_actions) {
                if (!c.contains(action)) continue;
                // The name goes to its scancode and back, so SDL's own spelling is stored: "space"
                // becomes "Space". The check for doubles below can then compare plain text. An
                // action left out, or given a bad key, keeps its default.
                const json& key = c[action];
                if (key.is_string() && bindable(key.get<std::string>()))
                    s.controls[action] = SDL_GetScancodeName(
                        SDL_GetScancodeFromName(key.get<std::string>().c_str()));
                else
                    note(problem,
                         std::string("controls.") + action + " is not a key that can be bound");
            }
            // One key for two actions would lose one of them: the defaults, all of them.
            std::map<std::string, std::string> by_key;
            // Defaults count here as well. A file that only binds jump to A collides with left,
            // which is A by default: the map is walked in name order, so the message names jump,
            // then left.
            for (const auto& [action, key] : s.controls)
                if (auto [it, fresh] = by_key.emplace(key, action); !fresh) {
                    std::string both = "controls bind ";
                    both.append(key).append(" to both ").append(it->second);
                    both.append(" and ").append(action);
                    note(problem, both);
                    // This replaces the map the loop is walking, so the message is built before it
                    // and the loop must end right after it.
                    s.controls = settings::default_controls();
                    break;
                }
        }
    }
    return s;
}

std::string format_settings(const settings& s) {
    json j;
    // The float is widened to a double and written with enough digits to come back as the same
    // float, so saving and loading does not shift a volume.
    j["music_volume"] = s.music_volume;
    j["effects_volume"] = s.effects_volume;
    j["vibration"] = s.vibration;
    j["fullscreen"] = s.fullscreen;
    j["health_number"] = s.health_number;
    j["jump_button"] = s.jump_button;
    j["left_handed"] = s.left_handed;
    j["screen_shake"] = s.screen_shake;
    j["reduced_flashing"] = s.reduced_flashing;
    j["high_contrast"] = s.high_contrast;
    j["language"] = s.language;
    j["ghost"] = s.ghost;
    j["controls"] = s.controls;
    return j.dump(2) + "\n";
}

progress parse_progress(std::string_view text, const asset_library& assets, std::string& problem) {
    progress p;
    problem.clear();
    json j;
    try {
        if (!parse_bounded(text, j)) {
            problem = "nested too deeply";
            return p;
        }
    } catch (const json::exception&) {
        problem = text.empty() ? "empty" : "not JSON";
        return p;
    }
    // Without this object nothing else is read, best times included.
    if (!j.is_object() || !j.contains("reached") || !j["reached"].is_object()) {
        problem = "no \"reached\" object";
        return p;
    }
    for (const auto& [campaign, list] : j["reached"].items()) {
        if (!list.is_array()) {
            note(problem, "a campaign's entry is not a list");
            continue;
        }
        for (const json& scene : list) {
            if (!scene.is_string()) {
                note(problem, "a campaign's list holds something that is not a scene name");
                continue;
            }
            const std::string name = scene.get<std::string>();
            auto it = assets.scenes.find(name);
            if (it == assets.scenes.end() || it->second->campaign != campaign) {
                note(problem, "it names a scene that is not one of that campaign's");
                continue;
            }
            // The lookup creates the campaign's entry, but only once a scene has passed the
            // checks, so no campaign is left with an empty list. Scenes past the cap are dropped
            // without a complaint, and reach drops repeats.
            if (p.reached[campaign].size() < k_max_scenes) p.reach(campaign, name);
        }
    }
    if (j.contains("best")) {
        const json& best = j["best"];
        if (!best.is_object()) {
            note(problem, "best is not an object");
        } else {
            for (const auto& [scene, ms] : best.items()) {
                // Only a campaign's scenes are timed; a name the project does not hold is not
                // kept, since it would become a file name for the scene's best run.
                auto it = assets.scenes.find(scene);
                if (it == assets.scenes.end() || it->second->campaign.empty()) {
                    note(problem, "a best time names a scene that is not a campaign's");
                    continue;
                }
                // The type is checked first, so 41230.0 is refused as a fraction type. An unsigned
                // value too big for int64 turns negative in get and fails the lower bound.
                if (!ms.is_number_integer() || ms.get<std::int64_t>() <= 0 ||
                    ms.get<std::int64_t>() > k_max_best_ms) {
                    note(problem, "a best time is not a whole number of milliseconds");
                    continue;
                }
                if (p.best.size() < k_max_scenes) p.best[scene] = ms.get<std::int64_t>();
            }
        }
    }
    // A last campaign with no scene kept above is dropped silently, so last is either empty or a
    // key of reached.
    if (j.contains("last") && j["last"].is_string() &&
        p.reached.count(j["last"].get<std::string>()))
        p.last = j["last"].get<std::string>();
    return p;
}

std::string format_progress(const progress& p) {
    json j;
    // Written even when empty, because parse_progress reports a text without it: a new player's
    // file would otherwise bring a warning at the next start.
    j["reached"] = json::object();
    for (const auto& [campaign, list] : p.reached) j["reached"][campaign] = list;
    if (!p.last.empty()) j["last"] = p.last;
    if (!p.best.empty()) j["best"] = p.best;
    return j.dump(2) + "\n";
}

namespace {

// A file that is there and cannot be read: kept aside, else held so nothing writes over it.
// One line says which, and what the game does instead.
void unreadable(storage& store, const char* file, const std::string& why, const char* instead,
                std::ostream& warn) {
    std::string kept_as, why_not;
    // After a successful move the name is free, so later saves write a new file beside the kept
    // one.
    if (store.keep_aside(file, kept_as, why_not)) {
        warn << warn_text(store, file, why + "; kept aside as " + kept_as + ", " + instead) << '\n';
        return;
    }
    // The hold lives in the storage object, not on disk, and makes the save functions return false
    // before they write.
    store.hold(file);
    warn << warn_text(store, file,
                      why + "; " + instead + ", and it is not saved over until it can be read (" +
                          why_not + ")")
         << '\n';
}

}  // namespace

settings load_settings(storage& store, std::ostream& warn) {
    std::string why;
    const auto text = store.read(k_settings_file, why);
    if (!text) {
        // An empty reason means there is no file yet, as on a first run, and that is not worth a
        // warning.
        if (!why.empty())
            unreadable(store, k_settings_file, why, "using the default settings", warn);
        return {};
    }
    // Text that was read but is partly wrong is neither moved aside nor held, so the next save
    // replaces it with the values accepted here.
    settings s = parse_settings(*text, why);
    if (!why.empty())
        warn << warn_text(store, k_settings_file,
                          why + "; using the defaults for what it got wrong")
             << '\n';
    return s;
}

bool save_settings(storage& store, const settings& s, std::ostream& warn) {
    if (store.held(k_settings_file)) return false;  // the load said so
    std::string why;
    if (store.write(k_settings_file, format_settings(s), why)) return true;
    warn << "kairon: the settings were not saved: " << why << '\n';
    return false;
}

// The assets must already hold their scenes: names are checked against them, and any not found are
// dropped from the result and so from the next save.
progress load_progress(storage& store, const asset_library& assets, std::ostream& warn) {
    std::string why;
    const auto text = store.read(k_progress_file, why);
    if (!text) {
        if (!why.empty())
            unreadable(store, k_progress_file, why, "starting with no progress", warn);
        return {};
    }
    progress p = parse_progress(*text, assets, why);
    if (!why.empty())
        warn << warn_text(store, k_progress_file, why + "; keeping what it held of use") << '\n';
    return p;
}

bool save_progress(storage& store, const progress& p, std::ostream& warn) {
    if (store.held(k_progress_file)) return false;  // the load said so
    std::string why;
    // A failed write costs one warning and leaves the progress in memory as it was, so a later
    // call can try again.
    if (store.write(k_progress_file, format_progress(p), why)) return true;
    warn << "kairon: the progress was not saved: " << why << '\n';
    return false;
}

}  // namespace kairon::frontend
