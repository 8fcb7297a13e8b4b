// A setting missing from project.json is one error line in the event that asked for it, not
// the end of the program.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

// Each event leaves a log line of its own, so the collected logs show which events got to their
// end.
struct reads_a_setting : behaviour {
    // Entity A in the scene gives no fields and keeps this default, a key the project has; entity
    // B overrides it with one that the project lacks.
    std::string key = "ads.banner_unit";
    static void describe(type_builder<reads_a_setting>& t) {
        t.field("key", &reads_a_setting::key);
    }
    // The lookup is evaluated before log is called, so a missing key ends the event with no "unit"
    // line at all.
    void on_start() override { log("unit " + world().project().setting(key)); }
    void on_frame() override { log("frame"); }
};

struct errors_seen : world_observer {
    std::vector<std::string> errors, logs;
    void on_error(const entity*, std::string_view m) override { errors.emplace_back(m); }
    void on_log(const entity*, std::string_view l) override { logs.emplace_back(l); }
};

TEST(project_setting, missing_one_ends_only_the_event) {
    asset_library lib;
    lib.project = parse_project(R"({"layers": ["Default"], "build_order": [], "entry_scene": "x",
                                    "settings": {"ads.banner_unit": "u1"}})",
                                "project.json");
    catalogue types;
    types.add<reads_a_setting>("reads_a_setting");
    auto scene = parse_scene(R"({"entities": [
        {"name": "A", "behaviours": [{"type": "reads_a_setting"}]},
        {"name": "B", "behaviours": [{"type": "reads_a_setting", "fields": {"key": "ads.nowhere"}}]}]})",
                             "s.json", "s", lib, types);
    world w(lib, types);
    errors_seen seen;
    // The observer goes in before the load because the start events run inside load_scene_now;
    // added later, it would miss their lines.
    w.add_observer(&seen);
    w.load_scene_now(*scene, -1);
    w.frame(0.1f);
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_NE(seen.errors[0].find("\"ads.nowhere\""), std::string::npos) << seen.errors[0];
    // The second "frame" is B's: its start ended at the missing setting, yet its frame event still
    // ran.
    EXPECT_EQ(seen.logs, (std::vector<std::string>{"unit u1", "frame", "frame"}));
}

}  // namespace
}  // namespace kairon
