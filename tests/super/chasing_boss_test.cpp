#include <gtest/gtest.h>

#include "super/bosses.h"
#include "super_fixture.h"

namespace kairon::testing {
namespace {

using super::tarsk;

// A boss and a stand-in for the fighter ("Player", no body), both placed exactly, so that
// distances are exact; the boss has no body either, so only its behaviour moves it.
std::unique_ptr<scene_run> duel(float fighter_x, const std::string& boss_fields = R"("speed": 6)",
                                int audio_sources = 5) {
    return scene_run::from_text(R"({"entities": [)" + game_manager() + "," + bar("BossBar") + "," +
                                inline_boss("tarsk", "Tarsk", 0, 5,
                                            R"("healthBar": "BossBar", )" + boss_fields,
                                            audio_sources) +
                                R"(, {"name": "Fighter", "tag": "Player", "position": [)" +
                                std::to_string(fighter_x) + ", 5]}]}");
}

struct band_case {
    const char* name;
    float distance;
    bool held;                       // just hit, so not free to move
    std::vector<std::string> anims;  // what the boss plays in the next frames
    bool moves;
};

TEST(chasing_boss, distance_bands) {
    const band_case cases[] = {
        {"exactly 10 chases", 10, false, {"running"}, true},
        {"beyond 10 stands idle", 10.5f, false, {"idle"}, false},
        {"exactly 2 chases", 2, false, {"running"}, true},
        {"below 2 stands without animating", 1.5f, false, {}, false},
        {"below 4 while held shows idle", 3, true, {"golpe", "idle"}, false},
        {"4 or more while held changes nothing", 4, true, {"golpe"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = duel(c.distance);
        auto boss = run->find("Tarsk");
        boss->animator()->play("magia");  // a state no rule plays, so every call shows
        if (c.held) run->get<tarsk>("Tarsk").TakeDamage(20);
        const double from = run->now();
        const float x = boss->position().x;
        run->frames(1);
        EXPECT_FLOAT_EQ(boss->position().x, c.moves ? x + 6 * k_frame : x);  // one step of speed 6
        EXPECT_EQ(boss->rotation().y, -180.0f);  // the fighter is to its right
        run->frames(2);
        std::vector<std::string> anims;
        for (const auto& l : run->lines("anim", "Tarsk", "", from))
            if (l.detail != "magia") anims.push_back(l.detail);
        EXPECT_EQ(anims, c.anims);
    }
}

template <class Boss>
void expect_start(const char* name, float speed, std::int32_t health) {
    const Boss boss;
    EXPECT_EQ(boss.speed, speed) << name;
    EXPECT_EQ(boss.current_health(), health) << name;
}

// The member table: each boss's own construction defaults.
TEST(chasing_boss, each_member_starts_with_its_own_speed_and_health) {
    using namespace super;
    expect_start<tarsk>("tarsk", 0, 800);
    expect_start<ferroblack>("ferroblack", 0, 840);
    expect_start<pelvor>("pelvor", 12, 880);
    expect_start<goldenmordak>("goldenmordak", 0, 920);
    expect_start<drevan>("drevan", 12, 960);
    expect_start<ulrik>("ulrik", 0, 1000);
    expect_start<ulrikfull>("ulrikfull", 14, 1040);
    expect_start<gundarnormal>("gundarnormal", 12, 1080);
    expect_start<gundarblaze>("gundarblaze", 12, 1120);
    expect_start<gundar>("gundar", 12, 1140);
}

TEST(chasing_boss, fires_2_s_after_it_first_sees_the_fighter_far_then_about_every_4_s) {
    auto run = duel(15);
    run->seconds(11);
    const auto shots = run->lines("spawn", "Fireball");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[0].time, 2.0, 1.5 * k_frame);
    EXPECT_NEAR(shots[1].time - shots[0].time, 4.0, 2.5 * k_frame);
    EXPECT_NEAR(shots[2].time - shots[1].time, 4.0, 2.5 * k_frame);
    EXPECT_EQ(run->lines("anim", "Tarsk", "magia").size(), 3u);
    EXPECT_EQ(run->errors(), 0u);
}

TEST(chasing_boss, hits_inside_the_0_1_s_after_a_hit_are_dropped_whole) {
    auto run = duel(1.5f);
    auto& boss = run->get<tarsk>("Tarsk");
    boss.TakeDamage(20);
    run->frames(3);  // 0.05 s
    boss.TakeDamage(20);
    boss.TakeDamageBall(20);
    EXPECT_EQ(boss.current_health(), 780);
    EXPECT_EQ(boss.ball_hits(), 0);
    EXPECT_FLOAT_EQ(run->find("BossBar")->slider()->value(), 780);
    EXPECT_EQ(run->lines("sound", "Tarsk", "play 4").size(), 1u);

    run->frames(4);  // past the 0.1 s
    boss.TakeDamageBall(20);
    EXPECT_EQ(boss.current_health(), 760);
    EXPECT_EQ(boss.ball_hits(), 1);
    EXPECT_EQ(run->lines("sound", "Tarsk", "play 4").size(), 2u);
}

TEST(chasing_boss, an_energy_ball_hit_sends_it_after_a_far_fighter) {
    auto run = duel(15);
    run->get<tarsk>("Tarsk").TakeDamageBall(20);
    const double hit = run->now();
    const float x0 = run->find("Tarsk")->position().x;
    run->seconds(0.5);
    EXPECT_GT(run->find("Tarsk")->position().x, x0 + 6 * 0.35f);
    // Every frame the chase, then the far rule: running and idle by turns.
    EXPECT_GE(run->lines("anim", "Tarsk", "running", hit + 0.1).size(), 10u);
    EXPECT_GE(run->lines("anim", "Tarsk", "idle", hit + 0.1).size(), 10u);
}

TEST(chasing_boss, a_lethal_hit_plays_dead_and_the_defeat_counts_once) {
    auto run = duel(1.5f);
    auto& boss = run->get<tarsk>("Tarsk");
    boss.TakeDamage(800);
    EXPECT_FLOAT_EQ(run->find("BossBar")->slider()->value(), 0);
    const auto anims = run->lines("anim", "Tarsk");
    ASSERT_GE(anims.size(), 2u);
    EXPECT_EQ(anims[anims.size() - 2].detail, "golpe");
    EXPECT_EQ(anims.back().detail, "dead");
    run->frames(7);  // Die runs 0.1 s after the hit
    const auto explosions = run->lines("spawn", "Explosion");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0].detail,
              "explosion 0.000 5.000 -180.000");  // at the boss, turned as it was
    EXPECT_EQ(run->lines("destroy", "Tarsk").size(), 1u);
}

// As when an animation event names Die in the frame its delayed call falls due.
TEST(chasing_boss, two_die_calls_in_one_frame_leave_one_explosion_and_one_advance) {
    auto run = scene_run::named("super_tarsk");
    run->frames(2);
    auto& boss = run->get<tarsk>("Tarsk");
    run->world().invoke(boss, "Die");
    run->world().invoke(boss, "Die");
    run->frames(1);
    EXPECT_EQ(run->lines("spawn", "Explosion").size(), 1u);
    run->seconds(2.1);
    EXPECT_EQ(run->lines("scene", "-", "super_ferroblack 1").size(), 1u);
}

TEST(chasing_boss, without_its_fifth_audio_source_it_stops_starting_there_and_goes_on) {
    auto run = duel(8, R"("speed": 6)", 4);
    run->seconds(0.5);
    const auto errors = run->lines("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].entity, "Tarsk");
    EXPECT_NE(errors[0].detail.find("tarsk.audio5"), std::string::npos);
    EXPECT_TRUE(run->find("Tarsk/HitBox")->active());                  // not switched off
    EXPECT_FLOAT_EQ(run->find("BossBar")->slider()->maximum(), 1000);  // the scene's, not 800
    EXPECT_FALSE(run->lines("anim", "Tarsk", "running").empty());      // the frames go on
}

TEST(chasing_boss, without_a_fighter_it_stops_at_once_and_every_frame_fails_at_idle) {
    auto run = scene_run::from_text(
        R"({"entities": [)" + game_manager() + "," + bar("BossBar") + "," +
        inline_boss("gundar", "Gundar", 0, 5, R"("healthBar": "BossBar")") + "]}");
    run->frames(3);
    const auto errors = run->lines("error", "Gundar");
    ASSERT_EQ(errors.size(), 4u);  // the start step, then each of three frames
    EXPECT_NE(errors[0].detail.find("gundar.target"), std::string::npos);
    EXPECT_NE(errors[1].detail.find("gundar.animator"), std::string::npos);
}

}  // namespace
}  // namespace kairon::testing
