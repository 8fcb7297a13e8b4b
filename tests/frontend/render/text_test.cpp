// Font files that cannot be used, on SDL's software renderer: each gives one line naming the
// file and what draws its text instead, and the text is still drawn: in the other face, or in
// block letters when neither opens.
#include "frontend/render/text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_source.h"
#include "frontend/render/painter.h"
#include "frontend/ui/hud_layout.h"

namespace kairon::frontend {
namespace {

// These strings serve three ways: as the font names in the project, as the keys of the patches,
// and as the names the expected lines end with, so all three must stay the same.
const std::string k_regular = "fonts/DejaVuSans.ttf", k_bold = "fonts/DejaVuSans-Bold.ttf";

// The shipped assets with some files replaced (nullopt: missing).
class patched_source final : public asset_source {
public:
    // A name that is not here falls through to the shipped file. An empty string is a file that
    // exists with no bytes, which gives another line than nullopt does.
    std::map<std::string, std::optional<std::string>> patches;
    std::optional<std::string> try_read(const std::string& name) const override {
        // A patch found here is the whole answer even when it holds nullopt, so a file meant to be
        // missing is not quietly read from the shipped assets.
        if (auto it = patches.find(name); it != patches.end()) return it->second;
        return m_files.try_read(name);
    }
    // Gives the "fx/" that each expected line starts with, so the lines do not depend on where the
    // assets lie on disk.
    std::string where(const std::string& name) const override { return "fx/" + name; }
    // Goes past the patches to the shipped file, which must exist because the result is
    // dereferenced unchecked.
    std::string real(const std::string& name) const { return *m_files.try_read(name); }

private:
    file_source m_files{KAIRON_SOURCE_ASSETS};
};

// An empty bold name leaves the "bold" entry out altogether, so the project has one face rather
// than a second one with no name.
project fonts(const std::string& regular, const std::string& bold) {
    project p;
    p.file = "fx/project.json";
    p.fonts["regular"] = regular;
    if (!bold.empty()) p.fonts["bold"] = bold;
    return p;
}

// What a renderer makes of "Kairon" at 36 points in each face: its width and whether ink
// landed where it was drawn.
struct drawn {
    float regular = 0, bold = 0;
    int ink = 0;
};

// Draws into a surface in memory, so the pixels can be read back without a window. When lines is
// given, it receives the problems known once the text renderer is built, before any text is drawn.
drawn draw_both(const asset_source& source, const project& p,
                std::vector<std::string>* lines = nullptr) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_logical_width, k_logical_height, 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    drawn out;
    {
        // This scope ends the text renderer and the painter before the SDL renderer they draw with
        // is destroyed.
        painter paint(r);
        text_renderer text(&source, p);
        if (lines) *lines = text.problems();
        paint.begin_frame({0, 0, 0, 255});
        paint.use_design();
        out.regular = text.draw(paint, "Kairon", 36, {255, 255, 255, 255}, 100, 100);
        out.bold =
            text.draw(paint, "Kairon", 36, {255, 255, 255, 255}, 100, 200, text_align::left, true);
        paint.end_frame();
    }
    // The box takes in both words, drawn at x 100 and at y 100 and 200. RGBA32 puts red in a
    // texel's first byte, so white text on black counts where it is more than half lit.
    for (int y = 70; y < 230; ++y)
        for (int x = 90; x < 400; ++x)
            out.ink += static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4] > 128;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

TEST(text_renderer, a_font_file_that_cannot_be_used_gives_one_line_and_its_text_still_shows) {
    patched_source shipped;
    const std::string regular_bytes = shipped.real(k_regular);
    const drawn want = draw_both(shipped, fonts(k_regular, k_bold));
    ASSERT_GT(want.regular, 0);
    // Width is how the rows below tell which face drew a word, so the two shipped faces must not
    // measure the same.
    ASSERT_NE(want.regular, want.bold);
    // Block letters: six letters of six 4-pixel blocks.
    const float block_width = 144;

    // The garbage does not even begin like a font, while the cut one opens with a real font's
    // first 1000 bytes and then stops.
    const std::string garbage(5000, '\x5a'), cut = regular_bytes.substr(0, 1000);
    struct row {
        const char* what;
        std::string bold_name;
        std::map<std::string, std::optional<std::string>> patches;
        std::vector<std::string> lines;
        float regular, bold;
    };
    // When one face fails, both widths must be the other face's. When none opens, both are 6 x 6 x
    // 4 = 144. The last row names no bold face, so one line is due although both words fall back.
    const std::vector<row> rows{
        {"regular of garbage",
         k_bold,
         {{k_regular, garbage}},
         {"fx/fonts/DejaVuSans.ttf:/: cannot open the font (Couldn't load font file); its text "
          "is drawn in fonts/DejaVuSans-Bold.ttf"},
         want.bold,
         want.bold},
        {"bold cut short",
         k_bold,
         {{k_bold, cut}},
         {"fx/fonts/DejaVuSans-Bold.ttf:/: cannot open the font (Couldn't load font file); its "
          "text is drawn in fonts/DejaVuSans.ttf"},
         want.regular,
         want.regular},
        {"regular missing",
         k_bold,
         {{k_regular, std::nullopt}},
         {"fx/fonts/DejaVuSans.ttf:/: no such file; its text is drawn in "
          "fonts/DejaVuSans-Bold.ttf"},
         want.bold,
         want.bold},
        {"regular empty",
         k_bold,
         {{k_regular, std::string()}},
         {"fx/fonts/DejaVuSans.ttf:/: cannot open the font (the file is empty); its text is "
          "drawn in fonts/DejaVuSans-Bold.ttf"},
         want.bold,
         want.bold},
        {"both of garbage",
         k_bold,
         {{k_regular, garbage}, {k_bold, garbage}},
         {"fx/fonts/DejaVuSans.ttf:/: cannot open the font (Couldn't load font file); its text "
          "is drawn in block letters",
          "fx/fonts/DejaVuSans-Bold.ttf:/: cannot open the font (Couldn't load font file); its "
          "text is drawn in block letters"},
         block_width,
         block_width},
        {"the only face of garbage, said once",
         "",
         {{k_regular, garbage}},
         {"fx/fonts/DejaVuSans.ttf:/: cannot open the font (Couldn't load font file); its text "
          "is drawn in block letters"},
         block_width,
         block_width},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        patched_source source;
        source.patches = r.patches;
        std::vector<std::string> lines;
        const drawn got = draw_both(source, fonts(k_regular, r.bold_name), &lines);
        EXPECT_EQ(lines, r.lines);
        // Exact equality holds because the same face at the same size measures the same string
        // both times.
        EXPECT_EQ(got.regular, r.regular);
        EXPECT_EQ(got.bold, r.bold);
        // The widths are only returned numbers, so this is what proves that pixels were really
        // drawn.
        EXPECT_GT(got.ink, 300);
    }
}

}  // namespace
}  // namespace kairon::frontend
