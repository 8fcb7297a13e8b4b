// A template named in scene data is the file of that name in templates/, and nothing else:
// no folder, no hidden file, and no NUL that would cut the path short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene_loader.h"

namespace kairon {
namespace {

// Because the field is a template_ref, the loader treats its text as a template name and looks it
// up, which is the check under test.
struct holder : behaviour {
    template_ref thing;
    static void describe(type_builder<holder>& t) { t.field("thing", &holder::thing); }
};

TEST(template_names, only_plain_file_names_name_a_template) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("kairon-template-names-" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "project.json")
        << R"({"layers": ["Default"], "build_order": [], "entry_scene": "s"})";
    std::ofstream(dir / "templates" / "box.json") << R"({"name": "Box"})";
    catalogue types;
    types.add<holder>("holder");
    // These are pieces of JSON source. The file receives a backslash and u0000, which the JSON
    // parser turns into a NUL; likewise the last name ends up with a single backslash and "box\\n"
    // with a newline.
    for (const std::string name : {"box.json\\u0000", "box\\u0000", "../templates/box", ".box",
                                   "box\\n", "templates\\\\box"}) {
        // The stream is a temporary, closed at the end of the statement, so the scene is on disk
        // before check_assets reads it. Each pass overwrites the previous scene.
        std::ofstream(dir / "scenes" / "s.json")
            << R"({"entities": [{"name": "H", "behaviours": [{"type": "holder", "fields": {"thing": ")"
            << name << R"("}}]}]})";
        const auto problems = check_assets(dir.string(), types);
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].find("/entities/0/behaviours/0/fields/thing: unknown template"),
                  std::string::npos)
            << problems[0];
    }
    std::ofstream(dir / "scenes" / "s.json")
        << R"({"entities": [{"name": "H", "behaviours": [{"type": "holder", "fields": {"thing": "box"}}]}]})";
    // The counterpart of the loop: the same scene with the plain name passes, so the refusals
    // above came from the name and not from the folder.
    EXPECT_TRUE(check_assets(dir.string(), types).empty());
    EXPECT_EQ(load_assets(dir.string(), types)->templates.size(), 1u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kairon
