// The particle system: bursts make what they ask for, particles live their lifetime and no
// longer, fall and fade; the capacity holds. Tested headless: no drawing.
#include "frontend/render/particles.h"

#include <gtest/gtest.h>

namespace kairon::frontend {
namespace {

TEST(particles, live_their_lifetime_and_no_longer) {
    particle_system ps;
    particle p;
    p.life = 0.24f;
    p.velocity = {2, 0};
    p.gravity = 10;
    ps.emit(p);
    p.life = 0.49f;
    ps.emit(p);
    p.life = 0;  // nothing to live: never born
    ps.emit(p);
    ASSERT_EQ(ps.live(), 2u);
    const float dt = 1.0f / 60;
    for (int i = 0; i < 14; ++i) ps.update(dt);  // 0.233 s
    EXPECT_EQ(ps.live(), 2u);
    ps.update(dt);  // 0.25 s: the first (0.24 s) is gone
    ASSERT_EQ(ps.live(), 1u);
    EXPECT_NEAR(ps.particles()[0].position.x, 2 * 15 * dt, 1e-4f);
    EXPECT_LT(ps.particles()[0].velocity.y, -2.4f) << "gravity pulls down";
    for (int i = 0; i < 14; ++i) ps.update(dt);
    EXPECT_EQ(ps.live(), 1u);
    ps.update(dt);
    EXPECT_EQ(ps.live(), 0u);
}

TEST(particles, a_burst_makes_its_count_within_its_ranges_and_the_capacity_holds) {
    particle_system ps;
    burst_style s;
    s.count = 200;
    s.speed_min = 2;
    s.speed_max = 3;
    s.angle = 90;
    s.spread = 60;
    s.life_min = 0.2f;
    s.life_max = 0.4f;
    ps.burst({1, 1}, s);
    ASSERT_EQ(ps.live(), 200u);
    for (const particle& p : ps.particles()) {
        const float speed = length(p.velocity);
        EXPECT_GE(speed, 2 - 1e-3f);
        EXPECT_LE(speed, 3 + 1e-3f);
        EXPECT_GT(p.velocity.y, 0.86f * speed - 1e-3f) << "within 30 degrees of up";
        EXPECT_GE(p.life, 0.2f);
        EXPECT_LE(p.life, 0.4f);
        EXPECT_EQ(p.position.x, 1);
    }
    // Two systems with the same seed make the same particles.
    particle_system again;
    again.burst({1, 1}, s);
    EXPECT_EQ(again.particles()[7].velocity.x, ps.particles()[7].velocity.x);

    s.count = static_cast<int>(particle_system::k_capacity);
    ps.burst({0, 0}, s);
    EXPECT_EQ(ps.live(), particle_system::k_capacity);
    EXPECT_EQ(ps.particles().front().position.x, 0) << "the oldest made room";
}

}  // namespace
}  // namespace kairon::frontend
