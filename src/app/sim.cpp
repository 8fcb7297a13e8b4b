#include "app/sim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "ads/adsmanager.h"
#include "app/trace.h"
#include "engine/input_script.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::app {
namespace {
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
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == from) return false;
    }
    if (i != text.size() || text.size() > 64) return false;
    out = std::strtod(std::string(text).c_str(), nullptr);
    return std::isfinite(out);
}
}  // namespace

bool parse_seconds(std::string_view text, double& out) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return decimal(text, out);
    double a = 0, b = 0;
    if (!decimal(text.substr(0, slash), a) || !decimal(text.substr(slash + 1), b) || !(b > 0))
        return false;
    out = a / b;
    return std::isfinite(out);
}

bool parse_seed(std::string_view text, std::uint64_t& out) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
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

int run_sim(const sim_options& o, std::ostream& out, std::ostream& err) {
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
    std::vector<input_event> script;
    // Only the scene run is read up front, and any other when the run first goes there: a
    // start reads one scene file rather than all (`kairon check` reads them all).
    const file_source source(o.assets_dir);
    try {
        std::vector<std::string> first;
        if (o.scene_file.empty()) first.push_back(o.scene);
        assets = load_assets_on_demand(source, types, first);
        if (!o.scene_file.empty()) extra = load_scene_file(o.scene_file, *assets, types, &source);
        if (!o.input_file.empty()) script = read_input_script(o.input_file);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    } catch (const script_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    if (extra == nullptr && !assets->scenes.count(o.scene)) {
        err << "kairon: no scene named \"" << o.scene << "\" (kairon scenes lists them)\n";
        return 2;
    }

    world w(*assets, types, o.seed);
    const auto manager = hold_ads_manager(*assets, w, err);
    if (!manager) return 2;
    trace_writer trace(w, out, o.quiet);
    w.add_observer(&trace);
    for (const auto& e : script) w.feed().push(e);
    std::unique_ptr<autoplayer> bot;
    if (o.autoplay) {
        if (!get_autoplayer_factory()) {
            err << "kairon: this build has no autoplay bot\n";
            return 2;
        }
        bot = get_autoplayer_factory()(w, o.seed);
    }
    if (extra)
        w.load_scene_now(*extra, assets->project.build_index(extra->name));
    else
        w.load_scene_now(o.scene);

    const auto frames = static_cast<std::uint64_t>(std::llround(o.seconds / o.frame_time));
    try {
        for (std::uint64_t i = 0; i < frames; ++i) {
            if (bot) bot->before_frame(w, i == 0 ? 0.0 : w.time() + o.frame_time);
            w.frame(static_cast<float>(o.frame_time));
        }
    } catch (const load_error& e) {
        // A scene the run went to could not be read: the trace so far, then the one line.
        out.flush();
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    trace.end(frames);
    if (o.dump) trace.dump();
    out.flush();
    return 0;
}

}  // namespace kairon::app
