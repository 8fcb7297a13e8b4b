#include "app/sim.h"

#include <cmath>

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

void set_autoplayer_factory(autoplayer_factory f) { factory() = std::move(f); }
const autoplayer_factory& get_autoplayer_factory() { return factory(); }

std::unique_ptr<ads::adsmanager> hold_ads_manager(const asset_library& assets, world& w, std::ostream& err) {
    try {
        return std::make_unique<ads::adsmanager>(assets.project, w.ads());
    } catch (const missing_reference& e) {
        err << "kairon: " << assets.project.file << ": " << e.what() << '\n';
        return nullptr;
    }
}

int run_sim(const sim_options& o, std::ostream& out, std::ostream& err) {
    if (!(o.frame_time > 0) || !std::isfinite(o.frame_time) || o.frame_time > 1) {
        err << "kairon: --frame-time must be within 0..1 seconds\n";
        return 2;
    }
    if (!(o.seconds >= 0) || !std::isfinite(o.seconds) || o.seconds > 1e6) {
        err << "kairon: --seconds must be a number of seconds within 0..1000000\n";
        return 2;
    }
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> assets;
    std::unique_ptr<scene_desc> extra;
    std::vector<input_event> script;
    try {
        assets = load_assets(o.assets_dir, types);
        if (!o.scene_file.empty()) extra = load_scene_file(o.scene_file, *assets, types);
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
    for (std::uint64_t i = 0; i < frames; ++i) {
        if (bot) bot->before_frame(w, i == 0 ? 0.0 : w.time() + o.frame_time);
        w.frame(static_cast<float>(o.frame_time));
    }
    trace.end(frames);
    if (o.dump) trace.dump();
    out.flush();
    return 0;
}

}  // namespace kairon::app
