// The window's asset source: on a desktop it gives the same bytes as plain files, and a missing
// file is the same one line. Read from a folder or as from a package, a hostile file is
// refused the same bounded way the simulator's reader refuses it.
#include "frontend/platform/rwops_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

struct hostile_case {
    const char* what;
    const char* name;
    const char* from_folder;  // the line after the file's path, read from a folder
    const char* as_packaged;  // the same read as from a package
};

TEST(rwops_source, a_hostile_asset_is_one_bounded_line_from_a_folder_or_a_package) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kairon-rwops-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "music");
    // Sparse: a 40 MB scene and a 2 MB track cost nothing on disk.
    for (const auto& [file, size] :
         {std::pair{"scenes/big.json", 40u << 20}, std::pair{"music/big.mod", 2u << 20}}) {
        std::ofstream(dir / file).close();
        fs::resize_file(dir / file, size);
    }
    fs::create_symlink("/dev/zero", dir / "scenes/zero.json");
    ASSERT_EQ(::mkfifo((dir / "scenes/pipe.json").c_str(), 0600), 0);
    fs::create_symlink("loop.json", dir / "scenes/loop.json");
    const hostile_case cases[] = {
        {"a scene past its cap", "scenes/big.json",
         ":/: is larger than 16 MB, the most such a file may hold",
         ":/: is larger than 16 MB, the most such a file may hold"},
        {"a track past its cap", "music/big.mod",
         ":/: is larger than 1 MB, the most such a file may hold",
         ":/: is larger than 1 MB, the most such a file may hold"},
        // A package has no devices: its reader still stops at the cap.
        {"a device that never ends", "scenes/zero.json",
         ":/: is not a plain file (a device, a pipe or a socket)",
         ":/: is larger than 16 MB, the most such a file may hold"},
        // A package has no pipes or links (opening a pipe as a package's file would wait).
        {"a named pipe", "scenes/pipe.json",
         ":/: is not a plain file (a device, a pipe or a socket)", nullptr},
        {"a link to itself", "scenes/loop.json",
         ":/: cannot read the file (a loop of symbolic links)", nullptr},
    };
    for (const bool packaged : {false, true}) {
        const rwops_source source(dir.string() + "/", packaged);
        for (const hostile_case& c : cases) {
            const char* expected = packaged ? c.as_packaged : c.from_folder;
            if (!expected) continue;
            SCOPED_TRACE(std::string(c.what) + (packaged ? ", packaged" : ", from a folder"));
            try {
                (void)source.try_read(c.name);
                ADD_FAILURE() << "read";
            } catch (const load_error& e) {
                EXPECT_EQ(std::string(e.what()), source.where(c.name) + expected);
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
}  // namespace kairon::frontend
