// The animator: authored states, the already-playing rule, events calling methods by name.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

// Drives one animated entity and checks its animator by the current state, the state's clock and
// the lines the recorder took. The fixture authors four states, which differ in whether they loop,
// lead on to another or carry events, and a scripted behaviour receives the event methods and logs
// them. Tests call play directly or from a frame hook, then step the world. The hooks live in a
// table shared by all tests, so it is emptied after each one.
class animator_test : public ::testing::Test {
protected:
    void SetUp() override {
        files.project({"a"}).file("scenes/a.json", R"({"entities": [{"name": "P",
          "animator": {"initial": "idle", "states": {
            "idle": {"length": 1, "loop": true},
            "attack1": {"length": 0.2, "loop": false, "next": "idle", "events": [{"time": 0.1, "method": "Ping"}]},
            "dead": {"length": 0.5, "loop": false},
            "cast": {"length": 0.5, "loop": false, "next": "idle", "events": [{"time": 0, "method": "Pong"}, {"time": 0.3, "method": "Ping"}]}}},
          "behaviours": [{"type": "scripted"}]}]})");
        t = std::make_unique<test_world>(test_catalogue(), files.load(test_catalogue()));
        t->w.load_scene_now("a");
        anim = t->w.find("P")->animator();
    }
    // A hook left in the shared table would run again in the next test, whose entity is also
    // called P.
    void TearDown() override { scripted::script().clear(); }
    test_assets files;
    std::unique_ptr<test_world> t;
    ref<animator> anim;
};

TEST_F(animator_test, playing_the_state_already_playing_leaves_it_running) {
    anim->play("attack1");
    // Three frames are at most 0.05 s, well inside the 0.2 s state, so it is still running when it
    // is played again.
    t->frames(3);
    const float into = anim->state_time();
    anim->play("attack1");
    EXPECT_EQ(anim->state_time(), into);
    EXPECT_EQ(t->rec.of("anim"), std::vector<std::string>{"P attack1"});
}

TEST_F(animator_test, events_fire_once_and_a_finished_state_moves_on) {
    anim->play("attack1");
    // Long enough for the 0.2 s attack to end and idle to go on, so an event that fired twice or
    // carried over would show.
    t->until(0.5);
    EXPECT_EQ(t->rec.of("log"), std::vector<std::string>{"P Ping"});
    EXPECT_EQ(t->rec.of("anim"), (std::vector<std::string>{"P attack1", "P idle"}));
    EXPECT_EQ(anim->current(), "idle");
}

// A state's clock starts at 0 in the frame it is played: an event at 0 fires in that frame,
// one at 0.3 s in the frame 0.3 s later, and a 0.5 s state ends in the frame 0.5 s later.
TEST_F(animator_test, a_state_clock_starts_at_0_in_the_frame_it_is_played) {
    t->frames(6);  // to 0.083
    scripted::script()["P"].frame = [](scripted& s) {
        // The hook runs every frame, so the frame number is checked to play the state just once,
        // in the frame at 6/60 = 0.1 s.
        if (s.world().frame_count() == 6) s.self().animator()->play("cast");
    };
    // Drops what was recorded so far, so the list below holds only what follows from cast.
    t->rec.clear();
    t->until(1.0);
    // Played at 0.1 s, the event at 0 comes in the same frame, the one at 0.3 at 0.4 s, and the
    // 0.5 s state ends at 0.6 s.
    EXPECT_EQ(t->rec.lines, (std::vector<std::string>{"0.100 anim P cast", "0.100 log P Pong",
                                                      "0.400 log P Ping", "0.600 anim P idle"}));
}

TEST_F(animator_test, a_state_without_next_holds_its_last_frame) {
    anim->play("dead");
    t->until(2.0);
    EXPECT_EQ(anim->current(), "dead");
    // The clock stops at the state's length of 0.5 although 2 s have passed.
    EXPECT_FLOAT_EQ(anim->state_time(), 0.5f);
}

// The bad name is recorded as an error and not thrown, so the game plays on in the state it was
// in.
TEST_F(animator_test, an_unknown_state_is_an_error_and_changes_nothing) {
    anim->play("attack9");
    EXPECT_EQ(anim->current(), "idle");
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{"P unknown animation state \"attack9\""});
}

}  // namespace
}  // namespace kairon::testing
