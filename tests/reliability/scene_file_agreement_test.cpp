// `kairon check` and `kairon sim --scene-file` read a scene file alike: what one accepts the
// other runs, and what one refuses the other refuses with the same line. Every shipped
// template is placed by a scene file of its own, so each can be placed, not only those a
// scene of the build order names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/asset_source.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace kairon::testing {
namespace {

namespace fs = std::filesystem;

TEST(scene_files, check_and_sim_agree_on_every_file) {
    const fs::path dir = fs::temp_directory_path() / ("kairon-agree-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(KAIRON_SOURCE_ASSETS, dir, fs::copy_options::recursive);
    struct row {
        std::string text;
        bool runs;
    };
    std::map<std::string, row> rows = {
        {"unknown_template",
         {R"({"entities": [{"template": "no_such_template", "name": "X", "position": [0, 1]}]})",
          false}},
        {"not_json", {R"({"entities": [)", false}},
        {"template_name_outside",
         {R"({"entities": [{"template": "../project", "name": "X", "position": [0, 1]}]})", false}},
        {"empty_scene", {R"({"entities": []})", true}},
    };
    for (const auto& e : fs::directory_iterator(fs::path(KAIRON_SOURCE_ASSETS) / "templates")) {
        const std::string t = e.path().stem().string();
        rows["place_" + t] = {
            R"({"entities": [{"template": ")" + t + R"(", "name": "Placed", "position": [0, 1]}]})",
            true};
    }
    ASSERT_GT(rows.size(), 10u);
    for (const auto& [name, r] : rows) std::ofstream(dir / "scenes" / (name + ".json")) << r.text;

    const catalogue& types = game::game_catalogue();
    const std::vector<std::string> problems = check_assets(dir.string(), types);
    const file_source source(dir.string());
    for (const auto& [name, r] : rows) {
        SCOPED_TRACE(name);
        const std::string path = (dir / "scenes" / (name + ".json")).string();
        std::vector<std::string> checked;
        for (const std::string& p : problems)
            if (p.rfind(path + ":", 0) == 0) checked.push_back(p);
        std::string ran;
        try {
            auto lib = load_assets_on_demand(source, types, {});
            auto scene = load_scene_file(path, *lib, types, &source);
            world w(*lib, types, 1);
            w.load_scene_now(*scene, lib->project.build_index(scene->name));
            for (int i = 0; i < 30; ++i) w.frame(1.0f / 60);
        } catch (const load_error& e) {
            ran = e.what();
        }
        EXPECT_EQ(ran.empty(), r.runs) << ran;
        if (ran.empty()) {
            EXPECT_EQ(checked, std::vector<std::string>{});
        } else {
            EXPECT_EQ(checked, std::vector<std::string>{ran});
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace kairon::testing
