/*
 * Plays the bot through the first scenes of the build order in one world and writes a line for
 * each life lost and each scene won. Each pass of the loop lets the bot look at the world and send
 * its input, compares what it saw with the pass before, then runs one frame. An observer tells the
 * loop when a scene was loaded: a new name counts as a win, the same name as a retry after a
 * death.
 */
#include "app/demo.h"

#include <algorithm>
#include <cstdio>

#include "bot/autoplay_bot.h"
#include "bot/match.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::app {

namespace {
constexpr double k_frame = 1.0 / 60.0;
constexpr double k_scene_limit = 300;  // seconds of game time before the demo gives a scene up
constexpr int k_seed = 1;
constexpr int k_duels = 10;

}  // namespace

int run_headless_demo(const std::string& assets_dir, std::ostream& out, std::ostream& err) {
    const catalogue& types = game::game_catalogue();
    std::unique_ptr<asset_library> assets;
    try {
        assets = load_assets(assets_dir, types);
    } catch (const load_error& e) {
        err << "kairon: " << e.what() << '\n';
        return 2;
    }
    const auto& order = assets->project.build_order;
    if (order.empty()) {
        err << "kairon: " << assets->project.file << ": the build order is empty\n";
        return 2;
    }
    // The duels are the first ten scenes in build order; the last one leads to "endgame".
    const int duels = std::min(k_duels, static_cast<int>(order.size()));

    world w(*assets, types, k_seed);
    bot::scene_watch scenes;
    // Added before the first load, and `loads` takes its count after it, so the opening scene does
    // not read as a change.
    w.add_observer(&scenes);
    bot::autoplay_bot player(k_seed);
    bot::cause_tracker causes;
    w.load_scene_now(order.front());

    std::string scene = w.scene_name();
    double began = w.time();        // this try at the scene
    double scene_began = w.time();  // the first try: the limit counts every life
    int loads = scenes.loads, lives = 0;
    bool fighter_was_there = false;
    char line[256];
    out << "The bot plays the super campaign (" << duels << " duels):\n";
    for (std::uint64_t i = 0;; ++i) {
        player.before_frame(w, i == 0 ? 0.0 : w.time() + k_frame);
        const bot::seen_scene& v = player.view();
        causes.see(v);
        // Only the step from present to absent counts, so the frames without a fighter that follow
        // do not add more lives.
        if (fighter_was_there && !v.has_fighter) {
            ++lives;
            std::snprintf(line, sizeof line,
                          "%2d/%d %-20s lost a life after %.1f s (%s); the duel starts again\n",
                          w.scene_index() + 1, duels, scene.c_str(), w.time() - began,
                          causes.verdict().c_str());
            out << line;
            causes = {};
        }
        fighter_was_there = v.has_fighter;
        if (w.time() - scene_began > k_scene_limit) {
            std::snprintf(line, sizeof line,
                          "%2d/%d %-20s not won in %.0f s: the demo stops here\n",
                          w.scene_index() + 1, duels, scene.c_str(), k_scene_limit);
            out << line;
            return 1;
        }
        w.frame(static_cast<float>(k_frame));
        if (scenes.loads == loads) continue;
        loads = scenes.loads;
        if (scenes.last == scene) {  // the restart after a lost life
            began = w.time();
            continue;
        }
        const std::string retries =
            lives ? ", " + std::to_string(lives) + (lives == 1 ? " life" : " lives") + " lost" : "";
        // The world is already in the next scene here, so the row's number comes from `scene`,
        // which still names the one just won, and not from w.scene_index().
        std::snprintf(line, sizeof line,
                      "%2d/%d %-20s won in %.1f s with %.0f of %.0f health left%s\n",
                      assets->project.build_index(scene) + 1, duels, scene.c_str(),
                      w.time() - began, causes.last_health(), causes.last_max(), retries.c_str());
        out << line;
        scene = scenes.last;
        began = scene_began = w.time();
        lives = 0;
        causes = {};
        // With ten duels, indices 0 to 9 are duels, so reaching index 10 ends the run even when
        // that scene has another name.
        if (scene == "endgame" || assets->project.build_index(scene) >= duels)
            break;  // the campaign is over
    }
    std::snprintf(line, sizeof line, "The super campaign is won after %.1f s of play; next: %s\n",
                  w.time(), scene.c_str());
    out << line;
    out.flush();
    return 0;
}

}  // namespace kairon::app
