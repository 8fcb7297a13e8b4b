// The first-play hints go once the player has done what each campaign asks, seen in the
// input the window feeds the game.
#include "frontend/ui/play_hints.h"

#include <gtest/gtest.h>

#include "frontend/platform/settings.h"

namespace kairon::frontend {
namespace {

using kind = input_event::kind;

// Every event gets y 100, so the touch cases below differ only in x, time and id. The id is what
// ties a touch_ended to its touch_began, which the hold cases need.
input_event ev(kind k, double t, float x = 0, std::string key = "", int id = 0) {
    input_event e;
    e.what = k;
    e.time = t;
    e.x = x;
    e.y = 100;
    e.key = std::move(key);
    e.id = id;
    return e;
}

TEST(play_hints, go_once_the_player_has_done_what_the_campaign_asks) {
    const struct {
        const char* name;
        const char* campaign;
        std::vector<input_event> events;
        bool showing;
    } cases[] = {
        {"story: nothing yet", "story", {}, true},
        {"story: ran only", "story", {ev(kind::key_down, 0, 0, "d")}, true},
        {"story: ran and fired",
         "story",
         {ev(kind::key_down, 0, 0, "left"), ev(kind::key_down, 1, 0, "space")},
         false},
        {"story: the stick and a right-half touch",
         "story",
         {ev(kind::joystick, 0, -0.5f), ev(kind::touch_began, 1, 900)},
         false},
        {"story: a stick barely pushed is not a run",
         "story",
         {ev(kind::joystick, 0, 0.1f), ev(kind::touch_began, 1, 900)},
         true},
        {"story: a left-half touch is the stick, not a shot",
         "story",
         {ev(kind::key_down, 0, 0, "a"), ev(kind::touch_began, 1, 300)},
         true},
        {"super: ran and struck, no charge",
         "super",
         {ev(kind::key_down, 0, 0, "a"), ev(kind::key_down, 1, 0, "space")},
         true},
        {"super: a short hold is a strike, not a charge",
         "super",
         {ev(kind::key_down, 0, 0, "a"), ev(kind::touch_began, 1, 1180, "", 3),
          ev(kind::touch_ended, 1.5, 1180, "", 3)},
         true},
        {"super: a charged shot held 0.8 s",
         "super",
         {ev(kind::key_down, 0, 0, "a"), ev(kind::touch_began, 1, 1180, "", 3),
          ev(kind::touch_ended, 1.8, 1180, "", 3)},
         false},
        {"no campaign", "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so nothing done in one counts towards the next.
        play_hints h;
        h.start(c.campaign);
        for (const auto& e : c.events) h.observe(e);
        EXPECT_EQ(h.showing(), c.showing);
    }
}

TEST(play_hints, name_the_keys_bound_and_tick_what_is_done) {
    play_hints h;
    h.start("super");
    auto controls = settings::default_controls();
    // Bound away from the default, so the text expected below can only come from the controls
    // passed to lines().
    controls["charge"] = "K";
    h.observe(ev(kind::key_down, 0, 0, "right"));
    const auto lines = h.lines(input_mapper::device::keyboard, controls);
    // An assertion that stops the test, since lines[3] is read next.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Run: A / D or \u2190 \u2192");
    EXPECT_TRUE(lines[0].done);
    EXPECT_EQ(lines[3].text, "Charged shot: hold K");
    EXPECT_FALSE(lines[3].done);
    // The same controls still hold K for "charge", yet a controller reads Y: the key bindings do
    // not reach its text.
    EXPECT_EQ(h.lines(input_mapper::device::controller, controls)[3].text, "Charged shot: hold Y");
    h.start("story");
    EXPECT_EQ(h.lines(input_mapper::device::touch, controls).size(), 3u);
}

}  // namespace
}  // namespace kairon::frontend

namespace kairon::frontend {
namespace {

// The panel waits out the title card, comes in, holds and goes, done or not; once everything
// is done it goes at once.
TEST(play_hints, come_in_after_the_title_card_and_fade_after_a_few_seconds) {
    play_hints h;
    // The card's clock starts at 10, not 0, so the rows hold only if times count from start().
    // Rising from 12.6 to 13.0, it is half way at 12.8; falling from 21 to 22, half way at 21.5.
    h.start("story", 10);
    const struct {
        double at;
        float opacity;
    } rows[] = {{10, 0}, {12.6, 0},    {12.8, 0.5f}, {13.0, 1}, {20, 1},
                {21, 1}, {21.5, 0.5f}, {22, 0},      {40, 0}};
    for (const auto& r : rows) EXPECT_NEAR(h.opacity(r.at), r.opacity, 1e-4) << r.at;
    // These come after the rows, which need the hints still undone. At 15 the panel would
    // otherwise be fully opaque, as it is from 13 to 21, so the 0 comes from the two keys alone.
    h.observe(ev(kind::key_down, 14, 0, "d"));
    h.observe(ev(kind::key_down, 14, 0, "space"));
    EXPECT_EQ(h.opacity(15), 0) << "all done";
}

}  // namespace
}  // namespace kairon::frontend
