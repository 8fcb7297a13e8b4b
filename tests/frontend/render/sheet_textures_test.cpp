// The sprite sheets' textures: nothing decodes before its PNG header is checked again, and the
// textures held at once keep to a budget; a sheet refused is one line and drawn as shapes.
#include "frontend/render/sheet_textures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/asset_source.h"
#include "engine/json_reader.h"
#include "engine/sprite_sheet.h"

namespace kairon::frontend {
namespace {

namespace fs = std::filesystem;

// The surface is declared first because the renderer's initialiser uses it, and the destructor
// goes the other way: the renderer draws into the surface, so it is destroyed before the surface
// is freed.
struct software_renderer {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    ~software_renderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
};

// A private copy of two fixture sheets, so a test can overwrite an image without touching the kept
// data. The process id in the name keeps test processes running at once out of each other's
// folder.
struct sheets_folder {
    fs::path dir = fs::temp_directory_path() / ("kairon-sheets-" + std::to_string(::getpid()));
    file_source source{dir.string()};
    sheets_folder() {
        fs::create_directories(dir / "sprites");
        for (const char* name : {"test_fighter", "test_static"})
            for (const char* ext : {".json", ".png"})
                fs::copy_file(
                    fs::path(KAIRON_TEST_DATA) / "assets/sprites" / (name + std::string(ext)),
                    dir / "sprites" / (name + std::string(ext)),
                    fs::copy_options::overwrite_existing);
    }
    ~sheets_folder() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    sprite_sheet sheet(const std::string& name) const {
        const std::string file = "sprites/" + name + ".json";
        return parse_sprite_sheet(parse_json(source.read(file), source.where(file)),
                                  source.where(file), file, source);
    }
};

std::uint64_t bytes_of(const sprite_sheet& s) {
    // Four bytes a pixel, widened to 64 bits before multiplying so the product is not computed in
    // int.
    return 4ull * static_cast<std::uint64_t>(s.width) * static_cast<std::uint64_t>(s.height);
}

TEST(sheet_textures, a_sheet_past_the_budget_is_one_line_and_drawn_as_shapes) {
    software_renderer r;
    ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
    sheets_folder files;
    const sprite_sheet fighter = files.sheet("test_fighter"), still = files.sheet("test_static");
    std::ostringstream err;
    // Room for the fighter and not for both.
    sheet_textures t(r.renderer, &err, &files.source, bytes_of(fighter) + bytes_of(still) - 1);
    // Order matters: the fighter takes its share first, which leaves the second sheet one byte
    // short.
    EXPECT_NE(t.get(fighter), nullptr);
    EXPECT_EQ(t.get(still), nullptr);
    EXPECT_EQ(t.get(still), nullptr);  // once
    EXPECT_EQ(t.texture_bytes(), bytes_of(fighter));
    // The whole stream is compared, so a second line from the repeated get would fail here too.
    EXPECT_EQ(err.str(), "kairon: " + still.image_file +
                             ": cannot load the sprite sheet's image (its " +
                             std::to_string(bytes_of(still) >> 10) +
                             " KB of texture would take the scene's past 0 MB, the most its "
                             "sheets may hold); drawing shapes\n");
    // Freed, the fighter's room comes back.
    t.clear();
    EXPECT_EQ(t.texture_bytes(), 0u);
    // The sheet refused earlier now loads: clear drops the refusal along with the textures, and
    // alone it fits the budget.
    EXPECT_NE(t.get(still), nullptr);
}

TEST(sheet_textures, an_image_whose_header_changed_since_loading_is_not_decoded) {
    software_renderer r;
    ASSERT_NE(r.renderer, nullptr) << SDL_GetError();
    sheets_folder files;
    // Parsed before the PNG is rewritten, so the sheet keeps the original width and height.
    const sprite_sheet fighter = files.sheet("test_fighter");
    // The PNG now claims 16384x16384: decoding it would take a gigabyte.
    std::string png = files.source.read(fighter.image);
    // In a PNG, 8 bytes of signature, 4 of chunk length and 4 of chunk type put the width at 16
    // and the height at 20, both big-endian: 00 00 40 00 is 16384. The explicit length 4 is needed
    // because the literal holds zero bytes.
    for (int at : {16, 20}) png.replace(static_cast<std::size_t>(at), 4, "\0\0\x40\0", 4);
    // The temporary stream closes at the end of this statement, so the file is complete before get
    // reads it.
    std::ofstream(files.dir / fighter.image, std::ios::binary) << png;
    std::ostringstream err;
    sheet_textures t(r.renderer, &err, &files.source);
    EXPECT_EQ(t.get(fighter), nullptr);
    EXPECT_EQ(err.str(), "kairon: " + fighter.image_file +
                             ": cannot load the sprite sheet's image (the image is no longer the " +
                             std::to_string(fighter.width) + "x" + std::to_string(fighter.height) +
                             " PNG it was when the scene was loaded); drawing shapes\n");
}

}  // namespace
}  // namespace kairon::frontend
