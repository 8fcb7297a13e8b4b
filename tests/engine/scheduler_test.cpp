// Delayed calls, timed sequences and the missing-reference guard.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

class scheduler_test : public ::testing::Test {
protected:
    void TearDown() override { scripted::script().clear(); }
    std::unique_ptr<test_world> make(const std::string& scene) {
        files.project({"a"}).file("scenes/a.json", scene);
        auto t = std::make_unique<test_world>(test_catalogue(), files.load(test_catalogue()));
        t->w.load_scene_now("a");
        return t;
    }
    static constexpr const char* k_one =
        R"({"entities": [{"name": "P", "behaviours": [{"type": "scripted"}]}]})";
    test_assets files;
};

TEST_F(scheduler_test, calls_run_in_due_order_then_in_scheduling_order) {
    scripted::script()["P"].start = [](scripted& s) {
        s.call_later("Pong", 0.30f);
        s.call_later("Ping", 0.10f);
        s.call_later("Boom", 0.10f);  // same due time as Ping, scheduled after it
        s.call_later("Ping", 0.05f);
    };
    auto t = make(k_one);
    t->until(0.5);
    const auto logs = t->rec.of("log");
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[0], "P Ping");
    EXPECT_EQ(logs[1], "P Ping");
    EXPECT_EQ(logs[2], "P Boom begins");
    EXPECT_EQ(logs[3], "P Pong");
    // Boom had no target: it ended after its first line, with one error naming the field.
    EXPECT_EQ(t->rec.of("error"), std::vector<std::string>{"P missing reference: scripted.target"});
}

TEST_F(scheduler_test, a_call_is_due_on_the_first_frame_at_or_after_its_time) {
    scripted::script()["P"].start = [](scripted& s) { s.call_later("Ping", 0.1f); };
    auto t = make(k_one);
    t->until(0.5);
    // Frames start every 1/60 s: 0.1 s falls on frame 6 (0.100).
    EXPECT_EQ(t->rec.lines.back(), "0.100 log P Ping");
}

// A behaviour of a class of its own, which scripted is not.
struct stranger : behaviour {
    static void describe(type_builder<stranger>&) {}
    void Hum() { log("Hum"); }
    static constexpr method_table callable{method{"Hum", &stranger::Hum}};
};

// Game code names its targets by member pointer; they run as the named form does, and a
// method of a class the behaviour is not is refused when scheduled. (One its class does not
// list does not compile: tests/engine/compile_fail.)
TEST_F(scheduler_test, typed_calls_run_the_method_they_point_at) {
    scripted::script()["P"].start = [](scripted& s) {
        s.call_later(&scripted::Pong, 0.2f);
        s.call_later(&scripted::Ping, 0.1f);
        s.call_later(&stranger::Hum, 0.1f);
    };
    auto t = make(k_one);
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{
                  "P a delayed call names a method that is not callable on scripted"});
    t->until(0.5);
    std::vector<std::string> logs;
    for (const auto& l : t->rec.lines)
        if (l.find(" log ") != std::string::npos) logs.push_back(l);
    EXPECT_EQ(logs, (std::vector<std::string>{"0.100 log P Ping", "0.200 log P Pong"}));
}

TEST_F(scheduler_test, unknown_method_names_are_errors_when_scheduled) {
    scripted::script()["P"].start = [](scripted& s) {
        s.call_later("NoSuchMethod", 0.1f);
        s.log("after");
    };
    auto t = make(k_one);
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{"P unknown method \"NoSuchMethod\" of scripted"});
    EXPECT_EQ(t->rec.of("log"), std::vector<std::string>{"P after"});
    EXPECT_EQ(t->w.pending_calls(), 0u);
}

// Without delay, a call scheduled by a start or frame step runs in the same frame (the calls
// run after the steps); one scheduled by a call waits for the next frame.
TEST_F(scheduler_test, a_call_without_delay_scheduled_by_a_call_waits_for_the_next_frame) {
    scripted::script()["P"].start = [](scripted& s) { s.call_later("Pong", 0); };
    scripted::script()["P"].frame = [](scripted& s) {
        if (s.count++ == 1) s.call_later("Relay", 0);
    };
    auto t = make(k_one);
    t->frames(4);
    std::vector<std::string> logs;
    for (const auto& l : t->rec.lines)
        if (l.find(" log ") != std::string::npos) logs.push_back(l);
    EXPECT_EQ(logs, (std::vector<std::string>{"0.000 log P Pong", "0.017 log P Relay",
                                              "0.033 log P Ping"}));
}

// The guard: the event ends at the missing reference, what it did stays, the next runs.
TEST_F(scheduler_test, a_missing_reference_ends_one_event_only) {
    scripted::script()["A"].frame = [](scripted& s) {
        if (s.count++ > 0) return;
        s.log("before");
        s.target->name();  // nothing there
        s.log("never");
    };
    scripted::script()["B"].frame = [](scripted& s) {
        if (s.count++ == 0) s.log("B runs");
    };
    auto t = make(R"({"entities": [{"name": "A", "behaviours": [{"type": "scripted"}]},
                                    {"name": "B", "behaviours": [{"type": "scripted"}]}]})");
    t->frames(3);
    const std::vector<std::string> expected = {"0.000 log A before",
                                               "0.000 error A missing reference: scripted.target",
                                               "0.000 log B B runs"};
    EXPECT_EQ(std::vector<std::string>(t->rec.lines.begin() + 1, t->rec.lines.end()), expected);
}

TEST_F(scheduler_test, an_audio_source_past_the_end_is_a_missing_reference) {
    scripted::script()["P"].start = [](scripted& s) {
        s.self().audio(0)->play();
        s.self().audio(1)->play();
    };
    auto t = make(
        R"({"entities": [{"name": "P", "audio": ["beep"], "behaviours": [{"type": "scripted"}]}]})");
    EXPECT_EQ(t->rec.of("sound"), std::vector<std::string>{"P play 0"});
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{"P missing reference: no audio source 1 on \"P\""});
}

TEST_F(scheduler_test, sequences_wait_in_game_time_and_end_alone_on_an_error) {
    scripted::script()["P"].start = [](scripted& s) {
        s.start_sequence([](scripted& self) -> sequence {
            self.log("step 1");
            co_await wait(0.5f);
            self.log("step 2");
            co_await wait(0.25f);
            self.log("at " + self.target->name());  // missing: ends this sequence
            self.log("never");
        }(s));
        s.log("started");  // the sequence ran up to its first wait first
        s.call_later("Ping", 1.0f);
    };
    auto t = make(k_one);
    t->until(1.5);
    const std::vector<std::string> expected = {"0.000 scene - a 0",
                                               "0.000 log P step 1",
                                               "0.000 log P started",
                                               "0.500 log P step 2",
                                               "0.750 error P missing reference: scripted.target",
                                               "1.000 log P Ping"};
    EXPECT_EQ(t->rec.lines, expected);
}

TEST_F(scheduler_test, many_pending_calls_fire_once_each) {
    scripted::script()["P"].start = [](scripted& s) {
        for (int i = 0; i < 1000; ++i) s.call_later("Ping", 0.001f * static_cast<float>(i % 100));
    };
    auto t = make(k_one);
    t->until(0.2);
    EXPECT_EQ(t->rec.count("log"), 1000u);
    EXPECT_EQ(t->w.pending_calls(), 0u);
}

}  // namespace
}  // namespace kairon::testing
