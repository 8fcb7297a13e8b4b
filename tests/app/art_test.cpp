// The game's art as the assets use it: every animation state of everything drawn from a sheet
// has frames enough to read as motion (a looping state at least 4, a one-shot at least 3),
// whose durations add up to the state's length, so a one-shot ends on its last frame; every
// scene a player sees has its backdrop; and the sheets stay within their download budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene_desc.h"
#include "engine/scene_loader.h"
#include "engine/sprite_sheet.h"
#include "engine/world.h"
#include "game/catalogue.h"
#include "support/test_world.h"

namespace kairon {
namespace {

using kairon::testing::game_assets;

struct drawn {
    std::string where;
    const entity_desc* e;
};

void collect(const entity_desc& e, const std::string& where, std::vector<drawn>& out) {
    const std::string here = where + "/" + e.name;
    if (e.sprite) out.push_back({here, &e});
    for (const auto& c : e.children) collect(c, here, out);
}

std::vector<drawn> everything_drawn(const asset_library& lib) {
    std::vector<drawn> out;
    for (const auto& [name, t] : lib.templates) collect(t->root, "templates/" + name, out);
    for (const auto& [name, s] : lib.scenes)
        for (const auto& e : s->entities) collect(e, "scenes/" + name, out);
    return out;
}

TEST(art, every_animation_state_has_frames_of_its_own_that_last_the_state) {
    int states = 0;
    for (const drawn& d : everything_drawn(game_assets())) {
        const sprite_desc& s = *d.e->sprite;
        if (!s.sheet || s.tile > 0 || !d.e->animator) continue;
        for (const anim_state_desc& st : d.e->animator->states) {
            const sheet_tag* tag = s.sheet->tag(st.name);
            ASSERT_NE(tag, nullptr) << d.where << ": " << st.name;
            const int frames = tag->to - tag->from + 1;
            EXPECT_GE(frames, st.loop ? 4 : 3)
                << d.where << ": " << st.name << " in " << s.sheet->name;
            double total = 0;
            for (int i = tag->from; i <= tag->to; ++i)
                total += s.sheet->frames[static_cast<std::size_t>(i)].duration;
            // Durations are whole milliseconds.
            EXPECT_NEAR(total, st.length, 0.0015)
                << d.where << ": " << st.name << " in " << s.sheet->name;
            ++states;
        }
    }
    // The fighters, bosses, enemies, the explosion and the animated shots.
    EXPECT_GE(states, 150);
}

TEST(art, what_a_player_sees_is_drawn_from_sheets) {
    for (const drawn& d : everything_drawn(game_assets())) {
        // The demo is the engine's own test bed; the fall detector is a region below the
        // screen, shown as a shape on purpose; the crate belongs to the demo.
        if (d.where.rfind("scenes/demo/", 0) == 0 || d.where.rfind("templates/demo_", 0) == 0)
            continue;
        if (d.e->name == "FallDetector" || d.e->ui) continue;
        EXPECT_NE(d.e->sprite->sheet, nullptr) << d.where << " is still a shape";
    }
    for (const auto& [name, s] : game_assets().scenes) {
        if (name == "demo") continue;
        EXPECT_GE(s->backdrop.size(), 2u) << name;
    }
}

TEST(art, the_sheets_stay_within_their_budget) {
    // All sheets together, PNG and JSON, within 600 KB of the web build's download.
    std::uintmax_t bytes = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(KAIRON_SOURCE_ASSETS) + "/sprites"))
        if (f.is_regular_file()) bytes += f.file_size();
    EXPECT_LE(bytes, 600u * 1024u);
    EXPECT_GT(bytes, 0u);
}

}  // namespace
}  // namespace kairon
