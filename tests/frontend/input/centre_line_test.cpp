// The centre line of a touch screen: the on-screen stick and the fighters' right half split
// the screen between them, so a touch anywhere, the centre line included, goes to exactly one.
#include <gtest/gtest.h>

#include <sstream>

#include "frontend/input/floating_joystick.h"
#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

class centre_line_test : public story_fixture {};

TEST_F(centre_line_test, every_touch_goes_to_the_stick_or_the_fighter_never_both_never_neither) {
    for (const int width : {1280, 1281, 1920, 2401}) {
        const float half = static_cast<float>(width / 2);
        for (const float x : {half - 0.5f, half, half + 0.25f, half + 0.5f, half + 1,
                              static_cast<float>(width) / 2}) {
            SCOPED_TRACE(::testing::Message() << "width " << width << ", x " << x);
            frontend::floating_joystick stick;
            const bool stick_takes = stick.touch_began(1, {x, 300}, width);

            // The fighter fires from a touch that begins on its right half.
            auto t = make(manager(100) + "," + hud() + "," + floor_box("Floor", -20, 20, 0) + "," +
                          fighter(0, 0.81f));
            std::ostringstream script;
            script << "0 screen " << width << " 1080\n0 touch began 1 " << x << " 300\n";
            feed(t->w, script.str());
            t->until(0.3);
            const bool fighter_takes = !times_of(t->rec, "spawn Bolt bolt").empty();

            EXPECT_NE(stick_takes, fighter_takes);
        }
    }
}

}  // namespace
}  // namespace kairon::testing
