// The music is read by the names the scenes give it, through the asset source: no folder is
// listed, and a track that is not there is one line.
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "frontend/audio/music.h"
#include "game/catalogue.h"

namespace kairon::frontend {
namespace {

TEST(named_music, loads_what_the_scenes_name_and_says_what_is_missing) {
    const file_source source(KAIRON_SOURCE_ASSETS);
    const auto lib = load_assets(source, game::game_catalogue());
    std::vector<std::string> names;
    for (const auto& [name, scene] : lib->scenes)
        if (!scene->music.empty() &&
            std::find(names.begin(), names.end(), scene->music) == names.end())
            names.push_back(scene->music);
    ASSERT_GE(names.size(), 3u) << "the title, the story and the duels each name a track";
    music_player m(44100);
    EXPECT_EQ(m.add_named(source, names), std::vector<std::string>{});
    EXPECT_EQ(m.tracks(), names.size());

    music_player n(44100);
    EXPECT_EQ(n.add_named(source, {"title", "nowhere"}),
              std::vector<std::string>{std::string(KAIRON_SOURCE_ASSETS) +
                                       "/music/nowhere.mod: no such file"});
    EXPECT_EQ(n.tracks(), 1u);
}

}  // namespace
}  // namespace kairon::frontend
