// The autoplay bot on the real campaign scenes: deterministic for a seed, and able to win.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/balance.h"
#include "app/sim.h"
#include "bot/match.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::bot {
namespace {

const asset_library& real_assets() {
    static const std::unique_ptr<asset_library> lib =
        load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    return *lib;
}

std::string autoplay_trace(const std::string& scene, std::uint64_t seed, double seconds,
                           const std::string& input = {}) {
    app::install_autoplay_bot();
    app::sim_options o;
    o.input_file = input;
    o.assets_dir = KAIRON_SOURCE_ASSETS;
    o.scene = scene;
    o.seed = seed;
    o.seconds = seconds;
    o.autoplay = true;
    std::ostringstream out, err;
    EXPECT_EQ(app::run_sim(o, out, err), 0) << err.str();
    return out.str();
}

TEST(autoplay, the_same_seed_plays_the_same_game) {
    for (const char* scene : {"super_pelvor", "level_02"}) {
        SCOPED_TRACE(scene);
        const std::string a = autoplay_trace(scene, 5, 12), b = autoplay_trace(scene, 5, 12);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, autoplay_trace(scene, 6, 12)) << "the seed changes nothing";
        EXPECT_NE(a.find("\tspawn\t"), std::string::npos) << "the bot never fired";
    }
}

// An input script beside the bot: the script's events are queued before the first frame, the
// bot's as it plays; each must reach the frame it is due in. A key nobody reads, pressed late
// (or after the end), changes nothing of the bot's game.
TEST(autoplay, plays_on_beside_an_input_script_due_later) {
    const std::string alone = autoplay_trace("super_tarsk", 3, 12);
    ASSERT_NE(alone.find("\tspawn\t"), std::string::npos) << "the bot never fired";
    for (const char* late : {"11.5 key down x\n", "60 key down x\n"}) {
        const std::string script = ::testing::TempDir() + "late_script.txt";
        std::ofstream(script) << late;
        EXPECT_EQ(autoplay_trace("super_tarsk", 3, 12, script), alone) << late;
    }
}

// The first and the last scene of each campaign, each from its start, within a time limit.
TEST(autoplay, wins_the_campaign_scenes) {
    struct want {
        const char* scene;
        const char* next;
    };
    for (const want& w : {want{"super_tarsk", "super_ferroblack"}, want{"super_gundar", "endgame"},
                          want{"start2", "level_02"}, want{"level_final", "endgame"}}) {
        SCOPED_TRACE(w.scene);
        run_options o;
        o.seconds = 90;
        o.seed = 3;
        const run_result r = play_scene(real_assets(), game::game_catalogue(), w.scene, o);
        if (r.end == run_end::no_fighter) GTEST_SKIP() << w.scene << " has no fighter yet";
        EXPECT_EQ(r.end, run_end::won)
            << run_end_name(r.end) << " " << r.cause << " after " << r.seconds << " s";
        EXPECT_EQ(r.next_scene, w.next);
        EXPECT_GT(r.health, 0);
    }
}

// A story scene with the fighter dropped over the gap: nothing to stand on, so it falls, and
// the run says so.
TEST(autoplay, a_fall_into_the_detector_ends_the_run_as_a_death) {
    const std::string file = KAIRON_SOURCE_ASSETS "/scenes/start2.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(file));
    bool moved = false;
    for (auto& e : scene["entities"])
        if (e.value("name", "") == "Kairon") {
            e["position"] = {-0.75, 4};
            moved = true;
        }
    if (!moved) GTEST_SKIP() << "start2 has no fighter named Kairon yet";
    auto lib = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    const auto desc =
        parse_scene(scene.dump(), "start2-fall.json", "start2", *lib, game::game_catalogue());
    run_options o;
    o.seconds = 10;
    const run_result r =
        play_scene(*lib, game::game_catalogue(), *desc, lib->project.build_index("start2"), o);
    EXPECT_EQ(r.end, run_end::died);
    EXPECT_EQ(r.cause, cause::fall);
    EXPECT_LT(r.seconds, 3);
}

}  // namespace
}  // namespace kairon::bot
