/*
 * Checks the desktop ads, the desktop browser and the follow camera against a real world loaded
 * from the test assets. The fixture registers a recorder as an observer of that world, so what the
 * services report through it comes back as lines of text. The ads tests compare those lines
 * between two implementations, then ask which banner is showing. The browser tests pass in their
 * own opening function, so what is reported and what is opened are checked apart. The camera test
 * moves an entity and reads the centre after each update.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "frontend/platform/desktop_ads.h"
#include "frontend/platform/desktop_browser.h"
#include "frontend/render/camera.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

struct recorder : world_observer {
    std::vector<std::string> lines;
    void on_ads(std::string_view d) override { lines.push_back("ads " + std::string(d)); }
    void on_url(std::string_view a) override { lines.push_back("url " + std::string(a)); }
};

struct desktop_services : ::testing::Test {
    // The world is built from *assets, so assets must stay declared before w: members are
    // initialised in that order and destroyed in reverse.
    desktop_services()
        : assets(load_assets(std::string(KAIRON_TEST_DATA) + "/assets", game::game_catalogue())),
          w(*assets, game::game_catalogue(), 1) {
        w.add_observer(&seen);
    }
    std::unique_ptr<asset_library> assets;
    world w;
    recorder seen;
};

// The same calls on the headless and the desktop ads give the same lines, so a play session
// and its replay trace alike.
std::vector<std::string> banner_calls(ads_service& ads, recorder& seen) {
    // Both implementations report to the same recorder, so lines left from an earlier run would
    // spoil the comparison.
    seen.lines.clear();
    ads.initialise([](std::string_view) {});
    const auto a = ads.create_banner("unit-a", banner_size::standard, banner_position::top);
    ads.load(a, {});
    const auto b = ads.create_banner("unit-b", banner_size::standard, banner_position::top);
    ads.load(b, {});
    ads.destroy(b);
    // Returns a copy, which is why the expected lines survive the clearing done by the next call.
    return seen.lines;
}

TEST_F(desktop_services, desktop_ads_report_as_the_headless_ones_and_show_the_last_live_banner) {
    headless_ads headless(w);
    desktop_ads desktop(w);
    const auto expected = banner_calls(headless, seen);
    EXPECT_EQ(banner_calls(desktop, seen), expected);
    ASSERT_NE(desktop.showing(), nullptr);
    EXPECT_EQ(desktop.showing()->unit, "unit-a");  // b went, a stays

    // A new object starts with no banners, while the one above still holds unit-a.
    desktop_ads fresh(w);
    const auto id = fresh.create_banner("unit-c", banner_size::standard, banner_position::top);
    EXPECT_EQ(fresh.showing(), nullptr);  // created, not loaded yet
    fresh.load(id, {});
    EXPECT_EQ(fresh.showing()->unit, "unit-c");
    fresh.destroy(id);
    EXPECT_EQ(fresh.showing(), nullptr);
}

TEST_F(desktop_services, the_desktop_browser_opens_the_address_exactly_as_given) {
    std::vector<std::string> opened;
    std::ostringstream err;
    // Stands in for the system's opener and returns 0 for success; the next test returns -1 to get
    // the error line.
    desktop_browser browser(w, err, [&](const char* address) {
        opened.push_back(address);
        return 0;
    });
    // The space, the ampersand and the punctuation would show up in the comparison if an address
    // were escaped, trimmed or split on the way.
    const std::vector<std::string> addresses{"https://example.org/kairon?from=game&x=1 2",
                                             "; rm -rf / #", "$(reboot)", "mailto:a@b.c"};
    for (const auto& a : addresses) browser.open_url(a);
    browser.open_url("");
    EXPECT_EQ(opened, addresses);  // the empty one is reported but goes nowhere
    ASSERT_EQ(seen.lines.size(), addresses.size() + 1);
    EXPECT_EQ(seen.lines.front(), "url " + addresses.front());
    EXPECT_EQ(seen.lines.back(), "url ");
    EXPECT_EQ(err.str(), "");
}

TEST_F(desktop_services, a_browser_that_cannot_be_opened_is_said_in_one_line) {
    std::ostringstream err;
    desktop_browser browser(w, err, [](const char*) { return -1; });
    browser.open_url("https://example.org/a");
    EXPECT_EQ(err.str(), "kairon: no browser could open https://example.org/a\n");
    ASSERT_EQ(seen.lines.size(), 1u);  // still reported, as on the headless side
}

TEST_F(desktop_services, the_camera_snaps_to_kairon_then_eases_after_him) {
    w.load_scene_now("frontend_test");
    follow_camera cam;
    cam.update(w, 1.0f / 60);
    auto kairon = w.find("Kairon");
    ASSERT_TRUE(kairon);
    const float ahead = follow_camera::k_look_ahead, up = follow_camera::k_look_up;
    EXPECT_FLOAT_EQ(cam.centre().x, kairon->position().x + ahead);
    EXPECT_FLOAT_EQ(cam.centre().y, kairon->position().y + up);
    // The scale is 60 pixels a unit around the middle of the screen at (640, 360). The camera
    // looks ahead of him and above him, so he appears left of the middle and below it, as screen y
    // grows downwards.
    const vec2 at = cam.to_screen({kairon->position().x, kairon->position().y});
    EXPECT_FLOAT_EQ(at.x, 640 - ahead * 60);
    EXPECT_FLOAT_EQ(at.y, 360 + up * 60);

    const float from = cam.centre().x;
    kairon->set_position({2, 0.5f, 0});
    cam.update(w, 1.0f / 60);
    EXPECT_GT(cam.centre().x, from);
    EXPECT_LT(cam.centre().x, from + 1.0f);  // on its way, not there
    // 180 updates of 1/60 are three seconds, enough for the easing to come within 0.01 of its
    // goal.
    for (int i = 0; i < 180; ++i) cam.update(w, 1.0f / 60);
    EXPECT_NEAR(cam.centre().x, 2.0f + ahead, 0.01f);

    // From 2 to 80 is 78 units, while half the screen's width is 640 / 60, about 10.7, so a single
    // update must land exactly.
    kairon->set_position({80, 0.5f, 0});  // far out of view: jumps
    cam.update(w, 1.0f / 60);
    EXPECT_FLOAT_EQ(cam.centre().x, 80 + ahead);

    kairon->set_active(false);  // nobody to follow: the camera holds
    cam.update(w, 1.0f / 60);
    EXPECT_FLOAT_EQ(cam.centre().x, 80 + ahead);
    // The two conversions must undo each other; the tolerance is for float rounding.
    const vec2 back = cam.to_world(cam.to_screen({81, 3}));
    EXPECT_NEAR(back.x, 81, 1e-4);
    EXPECT_NEAR(back.y, 3, 1e-4);
}

}  // namespace
}  // namespace kairon::frontend
