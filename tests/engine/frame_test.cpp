// The frame: the order of steps, start before the first step, removal at the end of the frame,
// and scene loads that drop the old scene's calls and handles.
#include <gtest/gtest.h>

#include "support/scripted.h"
#include "support/test_world.h"

namespace kairon::testing {
namespace {

class frame_test : public ::testing::Test {
protected:
    void TearDown() override { scripted::script().clear(); }

    std::unique_ptr<test_world> make(const std::string& scene_a,
                                     const std::string& scene_b = R"({"entities": []})") {
        files.project({"a", "b"}).file("scenes/a.json", scene_a).file("scenes/b.json", scene_b);
        files.file(
            "templates/spark.json",
            R"({"name": "Spark", "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]})");
        auto t = std::make_unique<test_world>(test_catalogue(), files.load(test_catalogue()));
        t->w.load_scene_now("a");
        return t;
    }
    test_assets files;
};

// One frame holds, in order: starts, physics steps (behaviours, world step, buffered events),
// frame steps, delayed calls, animation events, removals.
TEST_F(frame_test, steps_run_in_the_documented_order) {
    scripted::script()["Probe"].start = [](scripted& s) { s.call_later("Ping", 0); };
    auto t = make(R"({"entities": [
      {"name": "Floor", "colliders": [{"shape": "box", "size": [10, 1]}]},
      {"name": "Probe", "position": [0, 0.9], "body": {"type": "dynamic"},
       "colliders": [{"shape": "box", "size": [1, 1]}],
       "animator": {"states": {"idle": {"length": 1, "events": [{"time": 0, "method": "Pong"}]}}},
       "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]}
    ]})");
    t->frames(1);
    const std::vector<std::string> expected = {"0.000 scene - a 0",
                                               "0.000 log Probe create",
                                               "0.000 log Probe start",
                                               "0.000 log Probe physics",
                                               "0.000 log Probe contact+ Floor",
                                               "0.000 log Probe frame",
                                               "0.000 log Probe Ping",
                                               "0.000 log Probe Pong"};
    EXPECT_EQ(t->rec.lines, expected);
}

// Whether an entity runs its frame steps is decided once, before the first of them: a
// behaviour that turns its entity off still lets the entity's later behaviours run this frame.
TEST_F(frame_test, an_entity_turned_off_by_a_frame_step_finishes_that_frame) {
    for (const char* name : {"A", "B"})
        scripted::script()[name].frame = [](scripted& s) {
            s.log("frame " + std::to_string(s.count));
            if (s.count == 0) s.self().set_active(false);
        };
    auto t = make(R"({"entities": [
      {"name": "A", "behaviours": [{"type": "scripted"}, {"type": "scripted", "fields": {"count": 10}}]},
      {"name": "Scenery", "children": [{"name": "Rock"}]},
      {"name": "B", "behaviours": [{"type": "scripted", "fields": {"count": 20}}]}]})");
    t->frames(2);
    EXPECT_EQ(t->rec.of("log"),
              (std::vector<std::string>{"A frame 0", "A frame 10", "B frame 20", "B frame 20"}));
}

TEST_F(frame_test, an_instantiated_entity_starts_before_its_first_step) {
    scripted::script()["Maker"].frame = [](scripted& s) {
        if (s.count++ == 0) s.world().instantiate(s.tmpl, {1, 2, 0}, {0, 0, 0});
    };
    auto t = make(
        R"({"entities": [{"name": "Maker", "behaviours": [{"type": "scripted", "fields": {"tmpl": "spark"}}]}]})");
    t->frames(4);
    // Created (and its creation step run) inside frame 0; started at the top of frame 1,
    // before its first physics and frame steps.
    const auto logs = t->rec.of("log");
    ASSERT_GE(logs.size(), 4u);
    EXPECT_EQ(logs[0], "Spark create");
    EXPECT_EQ(logs[1], "Spark start");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Spark physics"), logs.end());
    EXPECT_EQ(t->rec.lines[3], "0.017 log Spark start");
    EXPECT_EQ(t->rec.of("spawn"), std::vector<std::string>{"Spark spark"});
}

// A long frame runs several physics steps: an entity made in a physics event of the first
// starts before the second, so its first events come after its start step.
TEST_F(frame_test, an_entity_made_in_a_physics_event_starts_before_the_next_step) {
    scripted::script()["Probe"].contact_begin = [](scripted& s, const collider_ref&) {
        if (s.count++ == 0) s.world().instantiate(s.tmpl, {0, 0.9f, 0}, {0, 0, 0});
    };
    files.file("templates/ember.json", R"({"name": "Ember", "body": {"type": "dynamic"},
        "colliders": [{"shape": "box", "size": [1, 1]}], "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]})");
    auto t = make(R"({"entities": [
      {"name": "Floor", "colliders": [{"shape": "box", "size": [10, 1]}]},
      {"name": "Probe", "position": [3, 1.5], "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [1, 1]}],
       "behaviours": [{"type": "scripted", "fields": {"tmpl": "ember"}}]}
    ]})");
    t->frames(2, 1.0f);  // the Probe lands inside the second frame's fifty steps
    std::vector<std::string> ember;
    for (const auto& l : t->rec.of("log"))
        if (l.rfind("Ember ", 0) == 0) ember.push_back(l);
    ASSERT_GE(ember.size(), 3u) << ::testing::PrintToString(ember);
    EXPECT_EQ(ember[0], "Ember create");
    EXPECT_EQ(ember[1], "Ember start");
    EXPECT_EQ(ember[2], "Ember physics");
}

// Destroy marks; the entity goes at the end of the frame with its pending calls and sequences.
TEST_F(frame_test, removal_at_the_end_of_the_frame_drops_calls_and_sequences) {
    ref<entity> victim;
    scripted::script()["Victim"].start = [&](scripted& s) {
        victim = s.self().handle();
        s.call_later("Ping", 0.5f);
        s.start_sequence([](scripted& self) -> sequence {
            co_await wait(0.5f);
            self.log("sequence resumed");
        }(s));
    };
    scripted::script()["Killer"].frame = [&](scripted& s) {
        if (s.time() >= 0.2 && s.count++ == 0) {
            s.world().destroy(*victim);
            EXPECT_TRUE(victim) << "still there until the end of the frame";
            EXPECT_TRUE(victim->destroyed());
        }
    };
    auto t = make(R"({"entities": [
      {"name": "Victim", "behaviours": [{"type": "scripted"}], "children": [{"name": "Child"}]},
      {"name": "Killer", "behaviours": [{"type": "scripted"}]}]})");
    ref<entity> child = t->w.find("Victim/Child");
    t->until(1.0);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_TRUE(t->rec.of("log").empty()) << "neither the call nor the sequence ran";
    EXPECT_EQ(t->rec.of("destroy"), (std::vector<std::string>{"Victim", "Child"}));
    EXPECT_EQ(t->w.pending_calls(), 0u);
}

TEST_F(frame_test, a_scene_load_drops_the_old_scene_calls_and_handles) {
    ref<entity> old;
    scripted::script()["Old"].start = [&](scripted& s) {
        old = s.self().handle();
        s.call_later("Ping", 0.3f);
        s.world().load_scene("b");  // applied at the end of the frame
    };
    auto t = make(
        R"({"entities": [{"name": "Old", "behaviours": [{"type": "scripted"}]}]})",
        R"({"entities": [{"name": "New", "behaviours": [{"type": "scripted", "fields": {"verbose": true}}]}]})");
    EXPECT_TRUE(old);
    t->frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(t->w.scene_name(), "b");
    EXPECT_EQ(t->w.scene_index(), 1);
    const double loaded_at = t->w.time();
    t->until(1.0);
    const auto logs = t->rec.of("log");
    ASSERT_GE(logs.size(), 2u);
    EXPECT_EQ(logs[0], "New create");
    EXPECT_EQ(logs[1], "New start");
    for (const auto& l : logs) EXPECT_NE(l, "Old Ping");
    EXPECT_GE(t->w.time(), loaded_at) << "game time does not restart";
}

// A window fades out from the old scene's last picture: it hears the scene leave before any of
// its entities goes, and only when there is a scene to leave.
TEST_F(frame_test, a_scene_load_tells_of_the_old_scene_leaving_while_its_entities_are_there) {
    struct leaving : world_observer {
        const world* w = nullptr;
        std::vector<std::string> heard;
        void on_scene_leaving() override {
            std::string names = "leaving:";
            for (const entity* e : w->entities()) names += " " + e->name();
            heard.push_back(names);
        }
        void on_scene(std::string_view name, int) override {
            heard.push_back("scene " + std::string(name));
        }
    };
    scripted::script()["Old"].start = [](scripted& s) { s.world().load_scene("b"); };
    files.project({"a", "b"})
        .file("scenes/a.json",
              R"({"entities": [{"name": "Old", "behaviours": [{"type": "scripted"}]}]})")
        .file("scenes/b.json", R"({"entities": [{"name": "New"}]})");
    test_world t(test_catalogue(), files.load(test_catalogue()));
    leaving l;
    l.w = &t.w;
    t.w.add_observer(&l);
    t.w.load_scene_now("a");
    t.frames(1);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"scene a", "leaving: Old", "scene b"}));
    t.w.remove_observer(&l);
}

TEST_F(frame_test, the_last_load_request_of_a_frame_wins) {
    static int starts;
    starts = 0;
    scripted::script()["Old"].start = [](scripted& s) {
        if (starts++ > 0) return;
        s.world().load_scene(1);
        s.world().load_scene("a");
        s.world().load_scene("nowhere");  // refused with an error, the request before stands
    };
    auto t = make(R"({"entities": [{"name": "Old", "behaviours": [{"type": "scripted"}]}]})");
    t->frames(1);
    EXPECT_EQ(t->rec.of("scene"), (std::vector<std::string>{"- a 0", "- a 0"}));
    EXPECT_EQ(t->rec.of("error"), std::vector<std::string>{"- no scene named \"nowhere\""});
}

}  // namespace
}  // namespace kairon::testing
