// A first-time player in "start2": one who only holds right and jumps where the ground ahead
// ends. The opening must give that player room before the first pit, a pit they clear, and no
// death in the first 20 s; the scene's prompts must stand where the player meets the pit and
// the first enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/catalogue.h"
#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

struct platform {
    float left, right, top;
};

// The scene's ground, as its "Platform" boxes say.
std::vector<platform> platforms_of(const scene_desc& s, int platform_layer) {
    std::vector<platform> out;
    for (const entity_desc& e : s.entities) {
        if (e.layer != platform_layer) continue;
        for (const collider_desc& c : e.colliders) {
            if (c.shape != shape_kind::box || c.trigger) continue;
            const float x = e.position.x + c.offset.x, y = e.position.y + c.offset.y;
            out.push_back({x - c.size.x / 2, x + c.size.x / 2, y + c.size.y / 2});
        }
    }
    return out;
}

// Right edges with no ground just after them: where a player running right must jump.
std::vector<float> lips_of(const std::vector<platform>& ps) {
    std::vector<float> out;
    for (const platform& p : ps) {
        const bool met = std::any_of(ps.begin(), ps.end(), [&](const platform& q) {
            return q.left <= p.right + 0.01f && q.right > p.right + 0.01f;
        });
        if (!met) out.push_back(p.right);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(first_minute,
     a_player_who_holds_right_and_jumps_at_each_lip_lives_through_start2s_first_20_s) {
    const asset_library& lib = game_assets();
    const scene_desc& scene = *lib.scenes.at("start2");
    const std::vector<float> lips = lips_of(platforms_of(scene, lib.project.layer("Platform")));
    ASSERT_GE(lips.size(), 2u);

    world w(lib, game::game_catalogue(), 1);
    recorder rec(w);
    w.add_observer(&rec);
    w.load_scene_now("start2");
    feed(w, "0 key down d\n");
    const float half_width = 0.4f;  // the fighter's box
    double first_lip_at = -1, up_until = -1;
    std::size_t next_lip = 0;
    float furthest = -1e9f;
    while (w.time() < 20) {
        const ref<entity> k = w.find("Kairon");
        ASSERT_TRUE(k) << "at " << w.time();
        const float front = k->position().x + half_width;
        furthest = std::max(furthest, k->position().x);
        while (next_lip < lips.size() && front > lips[next_lip] + 1) ++next_lip;
        if (next_lip < lips.size() && front > lips[next_lip] - 0.3f && up_until < 0) {
            if (first_lip_at < 0) first_lip_at = w.time();
            feed(w, "0 key down up\n", w.time());
            up_until = w.time() + 0.1;
        } else if (up_until >= 0 && w.time() >= up_until) {
            feed(w, "0 key up up\n", w.time());
            if (front > lips[std::min(next_lip, lips.size() - 1)] + 1) up_until = -1;
        }
        w.frame(1.0f / 60);
    }
    EXPECT_EQ(count_of(rec, "destroy Kairon"), 0u);
    // Room before the first pit: the hints (in at 2.6 s, for 8 s) are read before it comes.
    EXPECT_GT(first_lip_at, 5.0);
    EXPECT_GT(furthest, lips[0] + 1) << "the first pit is cleared, not just never reached";
}

TEST(first_minute, start2s_prompts_stand_at_its_first_pit_and_its_first_enemy) {
    const asset_library& lib = game_assets();
    const scene_desc& scene = *lib.scenes.at("start2");
    const std::vector<float> lips = lips_of(platforms_of(scene, lib.project.layer("Platform")));
    ASSERT_EQ(scene.prompts.size(), 2u);
    EXPECT_EQ(scene.prompts[0].action, "jump");
    EXPECT_NEAR(scene.prompts[0].at.x, lips.at(0), 0.5);
    EXPECT_EQ(scene.prompts[1].action, "fire");
    float first_enemy = 1e9f;
    for (const entity_desc& e : scene.entities)
        if (e.tag == "Ostrel" || e.tag == "Ostren")
            first_enemy = std::min(first_enemy, e.position.x);
    EXPECT_NEAR(scene.prompts[1].at.x, first_enemy, 0.5);
}

}  // namespace
}  // namespace kairon::testing
