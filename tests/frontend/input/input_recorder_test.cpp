// A recording that cannot be written says so once and stops: nothing is lost without a word.
#include "frontend/input/input_recorder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene_loader.h"
#include "engine/world.h"
#include "frontend/input/game_feed.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon::frontend {
namespace {

TEST(input_recorder, a_full_disk_ends_the_recording_with_one_line) {
    // Opening works on a full disk; the first line written is where it fails.
    input_recorder r;
    std::string why;
    ASSERT_TRUE(r.open("/dev/full", why)) << why;
    input_event e;
    e.what = input_event::kind::key_down;
    e.key = "a";
    EXPECT_FALSE(r.write(e));
    EXPECT_EQ(r.failure(), "/dev/full: cannot write the file (No space left on device)");
    EXPECT_FALSE(r.is_open());
    EXPECT_TRUE(r.write(e));  // stopped: nothing more is tried, nothing more said

    // The game's feed: `kairon play --record /dev/full` is refused at the start, with the reason.
    world w(kairon::testing::game_assets(), game::game_catalogue(), 1);
    std::ostringstream err;
    game_feed feed(w, nullptr);
    why.clear();
    recording_header header;
    header.scene = "title";
    EXPECT_FALSE(feed.record("/dev/full", header, why, &err));
    EXPECT_EQ(why, "/dev/full: cannot write the file (No space left on device)");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace kairon::frontend
