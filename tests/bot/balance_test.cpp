// The balance report on a small run: its numbers do not depend on the thread count, the table
// and the JSON carry every scene, and bad options are refused. Also the headless demo.
#include "app/balance.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/commands.h"
#include "app/demo.h"
#include "bot/balance.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::bot {
namespace {

// Plays short bot runs on the game's own assets and checks what is reported about them. The
// measure tests pass a balance_settings to measure and read the balance_report back as JSON or as
// a table, while the summing-up test feeds summarise hand-made results, so its medians can be
// worked out on paper. The remaining tests call the command entry points and judge them by status,
// output text and error text. The tests on the game's assets get their library from one shared
// read-only copy.
const asset_library& real_assets() {
    // Loaded on the first call and kept until the program ends, so the returned reference stays
    // valid for every test here.
    static const std::unique_ptr<asset_library> lib =
        load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    return *lib;
}

std::string json_of(const balance_report& r) {
    std::ostringstream out;
    write_json(r, out);
    return out.str();
}

// The two reports are compared as whole JSON text, so a difference in a value or in the order of
// scenes fails the test, not just a wrong total.
TEST(balance, one_thread_or_many_give_the_same_report) {
    balance_settings s;
    s.scenes = {"super_tarsk", "start2", "super_ulrikfull"};
    s.runs = 3;
    s.seconds = 40;
    s.threads = 1;
    const std::string alone = json_of(measure(real_assets(), game::game_catalogue(), s));
    // Only the thread count changes between the two calls. Three scenes of 3 runs make 9 runs over
    // 6 threads, which may finish in another order than on one thread; that order must not show.
    s.threads = 6;
    EXPECT_EQ(json_of(measure(real_assets(), game::game_catalogue(), s)), alone);
}

TEST(balance, the_report_has_a_row_and_an_object_per_scene) {
    balance_settings s;
    s.scenes = {"super_tarsk", "title"};  // a scene without a fighter is reported, not played
    s.runs = 2;
    s.seconds = 40;
    const balance_report r = measure(real_assets(), game::game_catalogue(), s);

    const nlohmann::json doc = nlohmann::json::parse(json_of(r));
    EXPECT_EQ(doc["runs"], 2);
    ASSERT_EQ(doc["scenes"].size(), 2u);
    const auto& duel = doc["scenes"][0];
    EXPECT_EQ(duel["scene"], "super_tarsk");
    EXPECT_EQ(duel["playable"], true);
    // Each run ends in exactly one of the three ways, so the counts add up to the 2 runs asked
    // for, whoever wins.
    EXPECT_EQ(duel["wins"].get<int>() + duel["deaths"].get<int>() + duel["timeouts"].get<int>(), 2);
    // A median is null when there is no win to take it from, so both forms are accepted: the test
    // does not depend on the bot winning.
    for (const char* key : {"median_clear_seconds", "median_health_left", "health_max"})
        EXPECT_TRUE(duel[key].is_number() || duel[key].is_null()) << key;
    EXPECT_TRUE(duel["causes"].is_object());
    EXPECT_EQ(doc["scenes"][1]["playable"], false);
    EXPECT_TRUE(doc["scenes"][1]["median_clear_seconds"].is_null());

    std::ostringstream table;
    write_table(r, table);
    std::istringstream lines(table.str());
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // One heading and one row for each of the two scenes, in the order they were asked for.
    ASSERT_EQ(rows.size(), 3u) << table.str();
    EXPECT_EQ(rows[0].rfind("scene", 0), 0u);
    // The space after the name makes sure the whole name is matched, not the start of a longer
    // one.
    EXPECT_EQ(rows[1].rfind("super_tarsk ", 0), 0u);
    EXPECT_NE(rows[2].find("no fighter"), std::string::npos);
}

// The winning times sort to 10, 11, 12, 30, and with an even count the median is the mean of the
// middle two: (11 + 12) / 2 = 11.5. The health left sorts to 20, 60, 100, 200, giving (60 + 100) /
// 2 = 80. The two falls and the timeout hold no time or health worth counting and must stay out of
// both medians.
TEST(balance, summing_up_takes_medians_over_the_wins_and_counts_causes) {
    auto won = [](double s, float h) {
        run_result r;
        r.end = run_end::won;
        r.seconds = s;
        r.health = h;
        r.health_max = 200;
        return r;
    };
    run_result fell;
    fell.end = run_end::died;
    fell.cause = cause::fall;
    run_result late;
    late.end = run_end::timed_out;
    const scene_report s =
        summarise("x", {won(10, 100), fell, won(30, 20), won(12, 200), fell, late, won(11, 60)});
    EXPECT_EQ(s.runs, 7);
    EXPECT_EQ(s.wins, 4);
    EXPECT_EQ(s.deaths, 2);
    EXPECT_EQ(s.timeouts, 1);
    EXPECT_DOUBLE_EQ(*s.median_clear, 11.5);
    EXPECT_DOUBLE_EQ(*s.median_health, 80);
    EXPECT_EQ(s.causes.at(cause::fall), 2);
}

TEST(balance, bad_options_are_one_line_and_status_2) {
    struct bad {
        const char* what;
        int runs;
        double seconds;
        std::vector<std::string> scenes;
    };
    for (const bad& b : {bad{"no runs", 0, 10, {}}, bad{"no time", 2, 0, {}},
                         bad{"endless", 2, 1e300, {}}, bad{"unknown scene", 2, 10, {"nowhere"}}}) {
        SCOPED_TRACE(b.what);
        app::balance_options o;
        o.assets_dir = KAIRON_SOURCE_ASSETS;
        o.runs = b.runs;
        o.seconds = b.seconds;
        o.scenes = b.scenes;
        std::ostringstream out, err;
        // Refused options give status 2 and leave the normal output empty, so a caller never takes
        // part of a report for a result.
        EXPECT_EQ(app::run_balance(o, out, err), 2);
        EXPECT_EQ(out.str(), "");
        const std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
        EXPECT_EQ(e.rfind("kairon: ", 0), 0u);
    }
}

TEST(balance, the_default_scenes_are_both_campaigns_up_to_the_closing_scene) {
    const auto scenes = app::campaign_scenes(real_assets().project);
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), real_assets().project.build_order.front());
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "endgame"), 0);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "level_final"), 1);
}

TEST(demo, the_bot_plays_the_super_campaign_to_the_closing_scene) {
    std::ostringstream out, err;
    ASSERT_EQ(app::run_headless_demo(KAIRON_SOURCE_ASSETS, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(err.str(), "");
    std::istringstream lines(out.str());
    std::vector<std::string> won;
    std::string last;
    // The step last = line runs only after a line was read, so when the loop ends last still holds
    // the final line of the output.
    for (std::string line; std::getline(lines, line); last = line)
        if (line.find(" won in ") != std::string::npos) won.push_back(line);
    ASSERT_EQ(won.size(), 10u) << out.str();
    EXPECT_EQ(won.front().rfind(" 1/10 super_tarsk", 0), 0u) << won.front();
    EXPECT_NE(last.find("endgame"), std::string::npos) << last;
}

TEST(demo, a_duel_that_cannot_be_won_stops_the_demo_with_one_line) {
    // A fighter on the ground and no boss: nothing ever ends the scene.
    testing::test_assets files;
    // The fighter is 2 high and centred at y = 1, so its feet are at 0, which is also the top of
    // the ground: centre -0.5 plus half of its height of 1.
    files.project({"arena"}).file("scenes/arena.json", R"({"entities": [
      {"name": "Kairon", "tag": "Player", "position": [0, 1], "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [1, 2]}]},
      {"name": "Ground", "layer": "Platform", "position": [0, -0.5], "colliders": [{"shape": "box", "size": [30, 1]}]}
    ]})");
    std::ostringstream out, err;
    // A duel that is not won gives status 1, unlike the 2 for bad options of the balance command.
    EXPECT_EQ(app::run_headless_demo(files.dir(), out, err), 1);
    EXPECT_NE(out.str().find(" 1/1 arena"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("not won"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kairon::bot
