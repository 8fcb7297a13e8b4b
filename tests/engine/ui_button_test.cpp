// UI buttons: a touch that begins and ends inside a button's rectangle calls the wired method
// once; anything else calls nothing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

// Stands in for game code behind a button. It has no fields to load, so describe() is empty; the
// scene reaches Clicked by its name in the callable table.
class click_counter : public behaviour {
public:
    static void describe(type_builder<click_counter>&) {}
    void Clicked() { ++clicks; }
    // A count rather than a flag, so a method called twice for one touch shows up as a failure.
    int clicks = 0;

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"Clicked", &click_counter::Clicked}};
};

// The button sits at the screen's centre, 200x100 reference pixels: on the default 1920x1080
// screen that is x 810..1110, y 465..615 in pixels.
constexpr const char* k_scene = R"({"entities": [
    {"name": "Counter", "behaviours": [{"type": "click_counter"}]},
    {"name": "Button", "ui": {"anchor": "centre", "size": [200, 100],
        "button": {"target": "Counter", "behaviour": "click_counter", "method": "Clicked"}}}
]})";

// Times are in seconds on the world's clock, and positions are in screen pixels, not reference
// units.
struct touch_step {
    double time;
    input_event::kind what;
    float x, y;
};

// The name also becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
struct button_case {
    const char* name;
    std::vector<touch_step> steps;
    int clicks;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would show as raw bytes.
void PrintTo(const button_case& c, std::ostream* os) {
    *os << c.name;
}

using K = input_event::kind;

class ui_button : public ::testing::TestWithParam<button_case> {};

TEST_P(ui_button, calls_its_method_only_for_a_touch_that_begins_and_ends_inside) {
    catalogue types;
    // The type has to be registered before the scene is parsed, since the scene names it.
    types.add<click_counter>("click_counter");
    asset_library lib;
    auto scene = parse_scene(k_scene, "button.json", "button", lib, types);
    world w(lib, types);
    w.load_scene_now(*scene, -1);
    // All steps are queued before the first frame runs, each with its own time.
    for (const touch_step& s : GetParam().steps) w.feed().push({s.time, s.what, {}, 7, s.x, s.y});
    // Sixty frames cover one second, past the latest step at 0.5 s. A case with a later touch
    // needs more frames.
    for (int i = 0; i < 60; ++i) w.frame(1.0f / 60);
    EXPECT_EQ(w.find("Counter")->get<click_counter>()->clicks, GetParam().clicks);
}

// The edge case uses opposite corners, (810, 465) and (1110, 615), so the borders count as inside.
// An end at x 1200 is beyond 1110, and a start at y 700 is below 615; either one alone prevents
// the call. Leaving the rectangle midway does not, as only the two ends of the touch count.
INSTANTIATE_TEST_SUITE_P(
    touches, ui_button,
    ::testing::Values(
        button_case{
            "inside", {{0.1, K::touch_began, 960, 540}, {0.3, K::touch_ended, 960, 540}}, 1},
        button_case{
            "on_the_edges", {{0.1, K::touch_began, 810, 465}, {0.3, K::touch_ended, 1110, 615}}, 1},
        button_case{
            "in_one_frame", {{0.1, K::touch_began, 960, 540}, {0.1, K::touch_ended, 960, 540}}, 1},
        button_case{"dragged_out_and_back",
                    {{0.1, K::touch_began, 960, 540},
                     {0.2, K::touch_moved, 100, 100},
                     {0.3, K::touch_ended, 1000, 500}},
                    1},
        button_case{"ended_outside",
                    {{0.1, K::touch_began, 960, 540}, {0.3, K::touch_ended, 1200, 540}},
                    0},
        button_case{
            "began_outside", {{0.1, K::touch_began, 960, 700}, {0.3, K::touch_ended, 960, 540}}, 0},
        button_case{
            "canceled", {{0.1, K::touch_began, 960, 540}, {0.3, K::touch_canceled, 960, 540}}, 0},
        button_case{"held_down", {{0.1, K::touch_began, 960, 540}}, 0},
        button_case{"twice",
                    {{0.1, K::touch_began, 960, 540},
                     {0.2, K::touch_ended, 960, 540},
                     {0.4, K::touch_began, 900, 500},
                     {0.5, K::touch_ended, 900, 500}},
                    2}),
    [](const ::testing::TestParamInfo<button_case>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kairon
