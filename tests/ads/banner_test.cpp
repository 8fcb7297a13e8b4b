// The banner behaviours and the ads manager asset, against a recording ads SDK.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/adsmanager.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon {
namespace {

// Every call, with its banner and the game time it came at.
class recording_ads : public ads_service {
public:
    // Compared member by member, so two calls are equal only if their times are exactly equal too.
    struct call {
        double time;
        std::string what;
        bool operator==(const call&) const = default;
    };

    // Without a world every call is recorded at time 0.
    explicit recording_ads(const world* w = nullptr) : m_world(w) {}

    // Answers inside the call itself, so code that waits for the SDK to be ready can go on within
    // the same start step.
    void initialise(std::function<void(std::string_view)> done) override {
        add("init");
        done("ready");
    }
    banner_id create_banner(std::string_view unit, banner_size size,
                            banner_position position) override {
        // A position other than top or a size other than standard is written as "?", so it fails
        // the comparison with the expected text. The number shown is the id returned below, since
        // m_next moves on only afterwards.
        add("create " + std::string(unit) + (position == banner_position::top ? " top" : " ?") +
            (size == banner_size::standard ? " standard" : " ?") + " #" + std::to_string(m_next));
        return m_next++;
    }
    void load(banner_id banner, const ad_request&) override {
        add("load #" + std::to_string(banner));
    }
    void destroy(banner_id banner) override { add("destroy #" + std::to_string(banner)); }

    // The calls without their times, for tests that check only what was asked and in which order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.what);
        return out;
    }

    std::vector<call> calls;

private:
    void add(std::string what) {
        calls.push_back({m_world ? m_world->time() : 0.0, std::move(what)});
    }

    const world* m_world;
    banner_id m_next = 1;
};

// Loads the game's real assets once per suite and gives each test a fresh world and recorder, so
// banner ids start at 1 in every test.
class banners : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_assets = load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue()).release();
    }
    // The pointer is shared with the derived suite, which loads its own library in turn; each load
    // is deleted before the next suite replaces it.
    static void TearDownTestSuite() {
        delete s_assets;
        s_assets = nullptr;
    }

    banners() : w(*s_assets, game::game_catalogue()), sdk(&w) { w.set_ads(&sdk); }

    std::string unit(const char* setting) const { return w.project().setting(setting); }

    static asset_library* s_assets;
    // Declared before sdk because members are built in this order and sdk is given its address.
    world w;
    recording_ads sdk;
};

asset_library* banners::s_assets = nullptr;

// The other tests build their expected text from these settings. If the two were equal, a
// behaviour using the wrong one would go unnoticed.
TEST_F(banners, the_project_names_two_different_ad_units) {
    EXPECT_FALSE(unit("ads.banner_unit").empty());
    EXPECT_FALSE(unit("ads.super_banner_unit").empty());
    EXPECT_NE(unit("ads.banner_unit"), unit("ads.super_banner_unit"));
}

// The title scene's banner takes id 1. Clearing the calls does not reset the counter, so the
// endgame banner is #2.
TEST_F(banners, endgame_shows_and_destroys_its_banner_within_one_start_step) {
    w.load_scene_now("title");
    for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
    sdk.calls.clear();
    w.load_scene("endgame");
    w.frame(1.0f / 60);
    // Read after the frame that carries out the scene change; all four calls must bear this one
    // time, which shows that no later frame was needed.
    const double at = w.time();
    const std::vector<recording_ads::call> expected{
        {at, "init"},
        {at, "create " + unit("ads.banner_unit") + " top standard #2"},
        {at, "load #2"},
        {at, "destroy #2"}};
    EXPECT_EQ(sdk.calls, expected);
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
    EXPECT_EQ(sdk.calls.size(), expected.size()) << "banners have no per-frame work";
}

struct name_case {
    const char* type;
    const char* scene;
    const char* unit_setting;
    bool destroyed;
};

// The scene is quoted so that the trailing space in "endgame " shows in a failure message.
void PrintTo(const name_case& c, std::ostream* os) {
    *os << c.type << " in \"" << c.scene << "\"";
}

class banner_scene_name : public banners, public ::testing::WithParamInterface<name_case> {};

// The scene text holds one entity and differs only in the behaviour type. The scene's name is
// passed to parse_scene separately, so it alone decides between the adsbanner cases.
TEST_P(banner_scene_name, only_adsbanner_in_exactly_endgame_destroys_its_banner) {
    const name_case& c = GetParam();
    const std::string text =
        std::string(R"({"entities": [{"name": "Banner", "behaviours": [{"type": ")") + c.type +
        R"("}]}]})";
    auto scene = parse_scene(text, "banner.json", c.scene, *s_assets, game::game_catalogue());
    w.load_scene_now(*scene, -1);
    w.frame(1.0f / 60);
    std::vector<std::string> expected{"init", "create " + unit(c.unit_setting) + " top standard #1",
                                      "load #1"};
    if (c.destroyed) expected.push_back("destroy #1");
    EXPECT_EQ(sdk.names(), expected);
}

// Near misses in case, length and trailing space show that the name must match exactly;
// banner_super keeps its banner even in "endgame".
INSTANTIATE_TEST_SUITE_P(
    scenes, banner_scene_name,
    ::testing::Values(name_case{"adsbanner", "endgame", "ads.banner_unit", true},
                      name_case{"adsbanner", "Endgame", "ads.banner_unit", false},
                      name_case{"adsbanner", "ENDGAME", "ads.banner_unit", false},
                      name_case{"adsbanner", "endgame ", "ads.banner_unit", false},
                      name_case{"adsbanner", "endgam", "ads.banner_unit", false},
                      name_case{"adsbanner", "title", "ads.banner_unit", false},
                      name_case{"banner_super", "endgame", "ads.super_banner_unit", false},
                      name_case{"banner_super", "Endgame", "ads.super_banner_unit", false},
                      name_case{"banner_super", "super_tarsk", "ads.super_banner_unit", false}));

// Loading the same scene twice repeats the whole sequence, init included, and no destroy of #1
// appears between the two.
TEST_F(banners, every_start_asks_again_and_a_scene_change_destroys_nothing) {
    w.load_scene_now("title");
    w.frame(1.0f / 60);
    w.load_scene("title");
    w.frame(1.0f / 60);
    const std::string create = "create " + unit("ads.banner_unit") + " top standard";
    EXPECT_EQ(sdk.names(), (std::vector<std::string>{"init", create + " #1", "load #1", "init",
                                                     create + " #2", "load #2"}));
}

TEST_F(banners, the_ads_manager_asset_makes_no_call_of_its_own) {
    ads::adsmanager manager(w.project(), sdk);
    auto empty = parse_scene(R"({"entities": []})", "empty.json", "empty", *s_assets,
                             game::game_catalogue());
    w.load_scene_now(*empty, -1);
    for (int i = 0; i < 120; ++i) w.frame(1.0f / 60);
    EXPECT_TRUE(sdk.calls.empty());

    // Its two operations, were anything to call them: initialise only; then the main banner.
    manager.start();
    EXPECT_EQ(sdk.names(), std::vector<std::string>{"init"});
    // Adds a create and a load but no second init, so the earlier start is not repeated.
    manager.RequestBanner();
    EXPECT_EQ(sdk.names(),
              (std::vector<std::string>{
                  "init", "create " + unit("ads.banner_unit") + " top standard #1", "load #1"}));
}

}  // namespace
}  // namespace kairon
