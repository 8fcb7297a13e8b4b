/*
 * Runs the autoplay bot over a set of scenes and prints the measurements as a table or JSON. The
 * options are checked before the assets load, and the scene names before any run starts; each
 * failure writes one error line and returns 2. The bot reaches the runs through the autoplayer
 * factory, which is set during static initialisation.
 */
#include "app/balance.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/commands.h"
#include "app/sim.h"
#include "bot/autoplay_bot.h"
#include "bot/balance.h"
#include "engine/error_text.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::app {

namespace {
class bot_player : public autoplayer {
public:
    explicit bot_player(std::uint64_t seed) : m_bot(seed) {}
    void before_frame(world& w, double frame_time) override { m_bot.before_frame(w, frame_time); }

private:
    bot::autoplay_bot m_bot;
};

// The bot is there whenever this file is linked, which main's call of run_balance makes sure of.
const bool k_installed = (install_autoplay_bot(), true);

constexpr int k_max_runs = 100000;
}  // namespace

void install_autoplay_bot() {
    // Each call builds a new bot from its seed alone. The world is ignored here because
    // before_frame receives it on every frame.
    set_autoplayer_factory(
        [](world&, std::uint64_t seed) { return std::make_unique<bot_player>(seed); });
}

std::vector<std::string> campaign_scenes(const project& p) {
    std::vector<std::string> out;
    for (const std::string& name : p.build_order) {
        // Stops at the first "endgame", leaving out whatever follows it: a, b, endgame, c gives a,
        // b. Without that name the whole build order is returned.
        if (name == "endgame") break;
        out.push_back(name);
    }
    return out;
}

int run_balance(const balance_options& o, std::ostream& out, std::ostream& err) {
    (void)k_installed;
    if (o.runs < 1 || o.runs > k_max_runs) {
        err << "kairon: --runs must be a whole number within 1.." << k_max_runs << '\n';
        return 2;
    }
    // The negated comparison also refuses NaN, which a plain "seconds <= 0" would let through.
    if (!(o.seconds > 0) || !std::isfinite(o.seconds) || o.seconds > 1e6) {
        err << "kairon: --seconds must be a number of seconds within 0..1000000\n";
        return 2;
    }
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> assets;
    try {
        assets = load_assets(o.assets_dir, types);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    bot::balance_settings s;
    s.scenes = o.scenes.empty() ? campaign_scenes(assets->project) : o.scenes;
    // Names from the build order are checked as well as those given in the options, so an unknown
    // scene stops the command before any time is spent measuring.
    for (const std::string& name : s.scenes) {
        if (!assets->scenes.count(name)) {
            err << "kairon: no scene named \"" << one_line(name, 200)
                << "\" (kairon scenes lists them)\n";
            return 2;
        }
    }
    s.runs = o.runs;
    s.seconds = o.seconds;

    // A steady clock keeps the elapsed time right even if the system time is changed during the
    // runs.
    const auto began = std::chrono::steady_clock::now();
    const bot::balance_report report = bot::measure(*assets, types, s);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The timing line belongs to the table only, which leaves the JSON output free of extra text.
    if (o.json) {
        bot::write_json(report, out);
    } else {
        bot::write_table(report, out);
        // Widened before multiplying, so the product is not computed in int. It counts runs over
        // all scenes: 3 scenes at 200 runs give 600.
        const std::size_t runs = s.scenes.size() * static_cast<std::size_t>(s.runs);
        const unsigned threads = report.threads;
        char line[160];
        std::snprintf(
            line, sizeof line,
            "%zu runs of at most %.0f s in %.2f s on %u thread%s (%.1f runs per second)\n", runs,
            s.seconds, wall, threads, threads == 1 ? "" : "s",
            wall > 0 ? static_cast<double>(runs) / wall : 0.0);
        out << line;
    }
    out.flush();
    return 0;
}

}  // namespace kairon::app
