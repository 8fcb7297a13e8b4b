// An entity's pending delayed calls and sequences go with it at the end of the frame it is
// destroyed in, not when they would have fallen due: a sequence's frame may point into its
// behaviour, and long waits on short-lived entities must not pile up.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

int g_frames_alive = 0;

struct frame_guard {
    frame_guard() { ++g_frames_alive; }
    frame_guard(const frame_guard&) = delete;
    ~frame_guard() { --g_frames_alive; }
};

struct waiter : behaviour {
    static void describe(type_builder<waiter>&) {}
    void on_start() override {
        call_later("later", 100);
        start_sequence(wait_long());
    }
    void later() { log("later"); }
    sequence wait_long() {
        frame_guard g;
        co_await wait(100);
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"later", &waiter::later}};
};

TEST(pending_removal, calls_and_sequences_go_with_their_entity) {
    asset_library lib;
    lib.project = parse_project(R"({"layers": ["Default"], "build_order": [], "entry_scene": "x"})",
                                "project.json");
    catalogue types;
    types.add<waiter>("waiter");
    lib.templates["w"] = parse_template(R"({"name": "W", "behaviours": [{"type": "waiter"}]})",
                                        "w.json", "w", lib, types);
    const scene_desc empty;
    world w(lib, types);
    w.load_scene_now(empty, -1);
    for (int i = 0; i < 50; ++i) {
        ref<entity> e = w.instantiate(*lib.templates["w"], {0, 0, 0}, {0, 0, 0});
        w.frame(0.02f);  // starts: one call and one sequence pending
        EXPECT_EQ(w.pending_calls(), 2u);
        w.destroy(*e);
        w.frame(0.02f);
        ASSERT_EQ(w.pending_calls(), 0u) << "round " << i;
        ASSERT_EQ(g_frames_alive, 0) << "round " << i;
    }
}

}  // namespace
}  // namespace kairon
