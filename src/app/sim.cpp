/*
 * Runs one scene in fixed frames and writes its events as a trace; it also reads the times and
 * seeds the command line gives. A run checks the ranges, reads the recording if there is one, lets
 * its header fill in or contradict the options, and loads the assets. It then sets up the world,
 * the trace and the input before loading the scene and running the frames. The bot is reached
 * through a factory that other code sets, so this code does not depend on it.
 */
#include "app/sim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "ads/adsmanager.h"
#include "app/build.h"
#include "app/trace.h"
#include "engine/error_text.h"
#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::app {
namespace {
// The static is made on first use, so code running in another file's static initialisation can set
// the factory whatever the order of the files.
autoplayer_factory& factory() {
    static autoplayer_factory f;
    return f;
}
}  // namespace

namespace {
bool decimal(std::string_view text, double& out) {
    // Digits, one optional point, an optional exponent: what strtod reads, less its extras
    // (signs, "inf", "nan", hexadecimal, leading spaces).
    std::size_t i = 0, digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // Refuses "" and ".", while "1." and ".5" pass.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // An exponent needs a digit: "1e" and "1e+" are refused, "2e3" gives 2000.
        if (i == from) return false;
    }
    if (i != text.size() || text.size() > 64) return false;
    out = std::strtod(std::string(text).c_str(), nullptr);
    // "1e999" has the right form but overflows to infinity, so it is refused here. `out` has been
    // written by then; callers must go by the result.
    return std::isfinite(out);
}
}  // namespace

// Splits at the first slash and reads both sides as decimals, so "1/60" gives 1 and 60, and
// "1/2/3" fails because "2/3" is no decimal. A divisor of zero is refused before the division.
bool parse_seconds(std::string_view text, double& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return decimal(text, out);
    double a = 0, b = 0;
    if (!decimal(text.substr(0, slash), a) || !decimal(text.substr(slash + 1), b) || !(b > 0))
        return false;
    out = a / b;
    // Two finite numbers can still overflow when divided, as 1e300/1e-300 does.
    return std::isfinite(out);
}

bool parse_seed(std::string_view text, std::uint64_t& out) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // 18446744073709551616, one above the greatest seed, comes back as an out-of-range error
    // instead of wrapping to 0.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void set_autoplayer_factory(autoplayer_factory f) {
    factory() = std::move(f);
}
const autoplayer_factory& get_autoplayer_factory() {
    return factory();
}

std::unique_ptr<ads::adsmanager> hold_ads_manager(const asset_library& assets, world& w,
                                                  std::ostream& err) {
    try {
        return std::make_unique<ads::adsmanager>(assets.project, w.ads());
    } catch (const missing_reference& e) {
        err << "kairon: " << assets.project.file << ": " << e.what() << '\n';
        return nullptr;
    }
}

namespace {

// What a recording's header says, checked against this build and the command line; false
// with one line on `err` when the recording cannot be played as asked.
bool follow_header(const recording_header& h, const std::string& file, const std::string& build,
                   sim_options& o, std::ostream& err) {
    if (!h.build.empty() && h.build != build) {
        err << "kairon: " << file << ": made with another version of the game (" << h.build
            << "; this is " << build << ")\n";
        return false;
    }
    // The header's scene fills in only when the command line names none. With a scene file the
    // file is what runs, and the header's name is neither used nor compared.
    if (!h.scene.empty()) {
        if (o.scene.empty() && o.scene_file.empty()) {
            o.scene = h.scene;
        } else if (!o.scene.empty() && o.scene != h.scene) {
            err << "kairon: " << file << ": recorded in scene \"" << h.scene << "\", not \""
                << o.scene << "\"\n";
            return false;
        }
    }
    if (h.seed) {
        if (o.seed_given && o.seed != *h.seed) {
            err << "kairon: " << file << ": recorded with seed " << *h.seed << ", not " << o.seed
                << '\n';
            return false;
        }
        o.seed = *h.seed;
    }
    if (h.frame_time) {
        // Compared as floats because world::frame is given a float: a typed 0.0166666667 agrees
        // with a recorded 1/60, though the two differ as doubles.
        if (o.frame_time_given &&
            static_cast<float>(o.frame_time) != static_cast<float>(*h.frame_time)) {
            err << "kairon: " << file << ": recorded with frames of " << *h.frame_time << " s, not "
                << o.frame_time << " s\n";
            return false;
        }
        o.frame_time = *h.frame_time;
    }
    return true;
}

}  // namespace

int run_sim(const sim_options& options, std::ostream& out, std::ostream& err) {
    // A copy, since follow_header writes the recording's scene, seed and frame time into it.
    sim_options o = options;
    // Written as a negated "within", so that NaN, which fails every comparison, is refused too.
    if (!(o.frame_time >= k_min_frame_time && o.frame_time <= k_max_frame_time)) {
        err << "kairon: --frame-time must be within 0.001..1 seconds\n";
        return 2;
    }
    if (!(o.seconds >= 0 && o.seconds <= k_max_seconds)) {
        err << "kairon: --seconds must be a number of seconds within 0..1000000\n";
        return 2;
    }
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> assets;
    std::unique_ptr<scene_desc> extra;
    input_script script;
    // Only the scene run is read up front, and any other when the run first goes there: a
    // start reads one scene file rather than all (`kairon check` reads them all).
    const file_source source(o.assets_dir);
    try {
        if (!o.input_file.empty()) script = read_recording(o.input_file);
        // A recording's build is checked against every file the game reads: only then is the
        // whole project read up front.
        std::string build;
        if (!script.header.build.empty()) build = load_game(source).build;
        // Has to come before the scene is chosen and loaded below, as it may set o.scene from the
        // header.
        if (!follow_header(script.header, o.input_file, build, o, err)) return 2;
        std::vector<std::string> first;
        if (o.scene_file.empty() && !o.scene.empty()) first.push_back(o.scene);
        assets = load_assets_on_demand(source, types, first);
        if (!o.scene_file.empty()) extra = load_scene_file(o.scene_file, *assets, types, &source);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    } catch (const script_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    if (extra == nullptr && o.scene.empty()) {
        err << "kairon: sim needs --scene NAME or --scene-file PATH\n";
        return 2;
    }
    if (extra == nullptr && !assets->scenes.count(o.scene)) {
        err << "kairon: no scene named \"" << one_line(o.scene, 200)
            << "\" (kairon scenes lists them)\n";
        return 2;
    }

    world w(*assets, types, o.seed);
    // Held to the end of the run. Declared after `w`, it is destroyed before the world whose ads
    // it was given.
    const auto manager = hold_ads_manager(*assets, w, err);
    if (!manager) return 2;
    trace_writer trace(w, out, o.quiet);
    // Added before the scene is loaded, so the trace can receive the events of the load itself.
    w.add_observer(&trace);
    for (const auto& e : script.events) w.feed().push(e);
    std::unique_ptr<autoplayer> bot;
    if (o.autoplay) {
        // An empty std::function tests false here; calling it would throw std::bad_function_call.
        if (!get_autoplayer_factory()) {
            err << "kairon: this build has no autoplay bot\n";
            return 2;
        }
        bot = get_autoplayer_factory()(w, o.seed);
    }
    // The find cannot miss: without `extra`, the name was checked against `scenes` above.
    const scene_desc& desc = extra ? *extra : *assets->scenes.find(o.scene)->second;
    const int index = assets->project.build_index(desc.name);
    if (script.header.start)
        w.load_scene_now(desc, index, *script.header.start);
    else
        w.load_scene_now(desc, index);

    // A recording that says how long it is plays to its end unless told otherwise.
    const auto frames = script.header.frames && !o.seconds_given
                            ? *script.header.frames
                            : static_cast<std::uint64_t>(std::llround(o.seconds / o.frame_time));
    try {
        // `frames` is rounded to the nearest whole number, so 10 s at 1/60 s gives 600 even if the
        // quotient falls a hair short.
        for (std::uint64_t i = 0; i < frames; ++i) {
            if (bot) bot->before_frame(w, i == 0 ? 0.0 : w.time() + o.frame_time);
            w.frame(static_cast<float>(o.frame_time));
        }
    } catch (const load_error& e) {
        // A scene the run went to could not be read: the trace so far, then the one line.
        out.flush();
        // This path returns before trace.end and the dump, so neither is written for a run cut
        // short.
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    trace.end(frames);
    if (o.dump) trace.dump();
    out.flush();
    return 0;
}

}  // namespace kairon::app
