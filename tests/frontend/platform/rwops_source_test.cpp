// The window's asset source reads through SDL_RWops: on a desktop it gives the same bytes as
// plain files, and a missing file is the same one line.
#include "frontend/platform/rwops_source.h"

#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

const std::string k_dir = KAIRON_SOURCE_ASSETS;

TEST(rwops_source, reads_the_same_bytes_as_plain_files) {
    const rwops_source sdl(k_dir + "/");
    const file_source plain(k_dir);
    for (const char* name : {"project.json", "scenes/title.json", "templates/super_kairon.json",
                             "fonts/DejaVuSans-Bold.ttf"}) {
        const std::string bytes = sdl.read(name);
        EXPECT_EQ(bytes, plain.read(name)) << name;
        EXPECT_GT(bytes.size(), 100u) << name;
    }
    EXPECT_EQ(sdl.try_read("scenes/none.json"), std::nullopt);
    try {
        (void)sdl.read("scenes/none.json");
        ADD_FAILURE() << "a missing file read";
    } catch (const load_error& e) {
        EXPECT_EQ(std::string(e.what()), k_dir + "/scenes/none.json:/: no such file");
    }
    const auto lib = load_assets(sdl, game::game_catalogue());
    EXPECT_EQ(lib->scenes.size(), load_assets(plain, game::game_catalogue())->scenes.size());
    EXPECT_EQ(lib->scenes.count(lib->project.entry_scene), 1u);
}

}  // namespace
}  // namespace kairon::frontend
