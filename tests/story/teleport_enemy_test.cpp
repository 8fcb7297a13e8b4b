// The teleporting enemies: tables A and B in turn, the shooting pause and point 3, mordak's
// opening, and defeat.
#include "story/teleport_enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

// Checks enemies that jump between three fixed points by turning trace lines into a list of
// teleports and working out which table produced each one. A scene of islands and points is built
// for a given type, then watch_teleports runs it frame by frame and notes place, facing and shots
// when the teleport sound plays. From point, facing and shot, table_of derives the table, which
// the tests expect to alternate. Landing points are compared exactly, so these values must stay
// the ones written into the scene.
constexpr float k_points[3] = {-10, 0, 10};  // x of teleport points 1..3, each on an island

class teleport_enemy_test : public story_fixture {
protected:
    // Three islands 3 units wide with a teleport point over each (at depth 2, which a teleport
    // drops), and the enemy `type` at (x, y).
    std::unique_ptr<test_world> islands(const std::string& type, float x, float y,
                                        bool island_under_point_1 = true) {
        // The manager comes first and carries no comma, so all later pieces begin with one.
        std::string s = manager(100);
        for (int i = 0; i < 3; ++i) {
            // Leaving out the floor still keeps the teleport point, so the enemy can land there
            // and find no ground.
            if (i > 0 || island_under_point_1)
                s += "," + floor_box("Island" + std::to_string(i + 1), k_points[i] - 1.5f,
                                     k_points[i] + 1.5f, 0);
            // The height 0.9 is half of the enemy's 1.8, so a landing leaves it standing on an
            // island whose top is at 0.
            s += R"(, {"name": "Point)" + std::to_string(i + 1) + R"(", "position": [)" +
                 std::to_string(k_points[i]) + ", 0.9, 2]}";
        }
        // The wiring uses names built from the type, such as groundCheckhalvex and
        // halvexPosition1. The ground check and fire point have negative x, which puts them on the
        // left at rotation 0, and on the right after a turn of -180.
        s +=
            R"(, {"name": "Foe", "tag": "enemy", "layer": "Enemy", "position": [)" +
            std::to_string(x) + ", " + std::to_string(y) +
            R"(], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1.8]}], "audio": ["beep", "boop"],
          "animator": {"initial": "rest", "states": {"rest": {}, "running": {}, "idle": {}, "attack1": {}, "attack2": {}, "attack3": {},
              "golpe": {}, "dead": {}, "magia": {}, "transformacao": {}, "teletransporte": {"length": 0.1, "loop": false, "next": "rest"}}},
          "behaviours": [{"type": ")" +
            type + R"(", "fields": {"speed": 4, "groundCheck)" + type +
            R"(": "Foe/GroundCheck", ")" + type + R"(Position1": "Point1", ")" + type +
            R"(Position2": "Point2", ")" + type +
            R"(Position3": "Point3", "explosao": "boom", "magia_mordak_script": "pellet", "firePoint": "Foe/FirePoint"}}],
          "children": [{"name": "GroundCheck", "position": [-0.6, -0.8]}, {"name": "FirePoint", "position": [-0.8, 0]}]})";
        // The scene name matters for the defeat test: the quota it reads belongs to this level.
        return make(s, "level_03_halvex");
    }
    static story::teleport_enemy& foe(test_world& t) {
        return *t.w.find("Foe")->get<story::teleport_enemy>();
    }
    static void hit(test_world& t, int damage) {
        as_event(t.w, *t.w.find("Foe"), [&] { foe(t).TakeDamage(damage); });
    }
};

// One teleport as it ends: where, facing which way, and whether it fired.
struct teleport {
    double time;
    int point;  // 1..3
    float facing;
    bool shot;
    vec3 position;
};

// Runs frame by frame, noting every teleport (the frames whose trace plays the teleport sound).
std::vector<teleport> watch_teleports(test_world& t, double until) {
    std::vector<teleport> out;
    while (t.w.time() < until) {
        // Remembering the length of the trace limits the scan below to lines written by this one
        // frame.
        const std::size_t before = t.rec.lines.size();
        t.w.frame(1.0f / 60);
        bool teleported = false, shot = false;
        for (std::size_t i = before; i < t.rec.lines.size(); ++i) {
            const std::string& l = t.rec.lines[i];
            teleported = teleported || l.find(" sound Foe play 1") != std::string::npos;
            shot = shot || l.find(" spawn Pellet pellet") != std::string::npos;
        }
        if (!teleported) continue;
        // The entity is read after the frame and used unchecked, so the enemy must survive while
        // it is being watched.
        ref<entity> e = t.w.find("Foe");
        // Stays 0 if the enemy is not exactly on a point. The test needs exact equality, so a
        // teleport followed by even a small walk in the same frame would show up as 0.
        int point = 0;
        for (int i = 0; i < 3; ++i)
            if (e->position().x == k_points[i]) point = i + 1;
        out.push_back({t.w.time(), point, e->rotation().y, shot, e->position()});
    }
    return out;
}

// Which table an outcome can only have come from.
char table_of(const teleport& tp) {
    // A shot at point 1 means A and a shot at point 2 means B; without a shot the two are
    // reversed. Point 3 has no shot, so its facing decides. A point of 0 would also reach the
    // default branch, so it has to be ruled out before the letter means anything.
    switch (tp.point) {
        case 1:
            return tp.shot ? 'A' : 'B';
        case 2:
            return tp.shot ? 'B' : 'A';
        default:
            return tp.facing == -180 ? 'A' : 'B';
    }
}

TEST_F(teleport_enemy_test, teleports_follow_tables_a_and_b_in_turn) {
    for (const char* type : {"halvex", "mordak"}) {
        SCOPED_TRACE(type);
        auto t = islands(type, 0.5f, 0.9f);
        const std::vector<teleport> tps = watch_teleports(*t, 40);
        ASSERT_GE(tps.size(), 12u);
        // Indexed by table and then by point, giving six rows to be covered in the 40 seconds.
        int rows_seen[2][3] = {};
        for (std::size_t i = 0; i < tps.size(); ++i) {
            const teleport& tp = tps[i];
            SCOPED_TRACE(::testing::Message() << "teleport " << i << " at " << tp.time);
            ASSERT_NE(tp.point, 0) << "lands exactly on a point";
            EXPECT_EQ(tp.position.y, 0.9f);
            EXPECT_EQ(tp.position.z, 0) << "a teleport drops the depth";
            if (tp.point == 3) {
                EXPECT_FALSE(tp.shot);
            } else {
                EXPECT_EQ(tp.facing, tp.point == 1 ? -180.0f : 0.0f);
            }
            const char table = table_of(tp);
            // This also requires the move to point 3 after a shot to stay out of the list. Coming
            // from point 1 it keeps the facing -180 and would read as A twice in a row.
            EXPECT_EQ(table, i % 2 ? 'B' : 'A')
                << "the first teleport uses table A, then they alternate";
            ++rows_seen[table - 'A'][tp.point - 1];
        }
        for (const auto& table : rows_seen)
            for (int seen : table) EXPECT_GT(seen, 0) << "every row came up";
    }
}

TEST_F(teleport_enemy_test, a_shot_pauses_the_enemy_then_sends_it_to_point_3_with_its_facing) {
    auto t = islands("halvex", 0.5f, 0.9f);
    teleport shot{};
    while (t->w.time() < 40 && !shot.shot) {
        // Watching one frame's worth of time per pass stops the outer loop right at the shot,
        // before the pause has run on.
        for (const teleport& tp : watch_teleports(*t, t->w.time() + 1.0 / 60))
            if (tp.shot) shot = tp;
    }
    ASSERT_TRUE(shot.shot);
    EXPECT_EQ(count_of(t->rec, "anim Foe magia"), 1u);
    // Clearing here drops everything up to the shot, so the idle counts below cover only the pause
    // and what follows it.
    t->rec.clear();
    t->until(shot.time + 0.48);  // the last frame before 0.5 s
    EXPECT_EQ(t->w.find("Foe")->position().x, shot.position.x) << "stands still for 0.5 s";
    EXPECT_EQ(count_of(t->rec, "anim Foe idle"), 0u);
    t->until(shot.time + 0.5 + 1.0 / 60);
    ref<entity> e = t->w.find("Foe");
    // At speed 4 one frame of walking covers 4 / 60, about 0.067 units, which is the distance
    // allowed after the arrival.
    EXPECT_NEAR(e->position().x, k_points[2], 4 / 60.0f + 1e-4) << "at point 3, walking on";
    EXPECT_EQ(e->rotation().y, shot.facing);
    EXPECT_EQ(count_of(t->rec, "anim Foe idle"), 1u);
}

TEST_F(teleport_enemy_test,
       a_point_without_ground_sends_it_on_at_the_next_frame_even_while_it_fires) {
    auto t = islands("halvex", 0.5f, 0.9f, false);
    const std::vector<teleport> tps = watch_teleports(*t, 30);
    int from_point_1 = 0;
    // The last teleport has no successor to measure against, so the loop stops one short.
    for (std::size_t i = 0; i + 1 < tps.size(); ++i) {
        if (tps[i].point != 1) continue;
        ++from_point_1;
        EXPECT_NEAR(tps[i + 1].time - tps[i].time, 1.0 / 60, 2e-3) << "teleport " << i;
    }
    // Without this the test would pass even if point 1 had not come up at all.
    EXPECT_GT(from_point_1, 0);
}

TEST_F(teleport_enemy_test, starting_off_a_platform_teleports_at_once_with_table_b) {
    // The islands near x = 5 end at 1.5 and begin again at 8.5, so the enemy starts over a gap.
    auto t = islands("halvex", 5, 5);
    const std::vector<teleport> tps = watch_teleports(*t, 1.0 / 60 * 2);
    ASSERT_FALSE(tps.empty());
    // The clock still reads 0 after the first frame, so this demands a teleport within that very
    // frame.
    EXPECT_EQ(tps.front().time, 0);
    EXPECT_EQ(table_of(tps.front()), 'B');
}

// halvex is walking and can be hurt 0.1 s after it starts; mordak stands in its 2.5 s
// transformation, deaf to hits, and shows "teletransporte" at each teleport.
TEST_F(teleport_enemy_test, openings) {
    {
        auto t = islands("halvex", 0.5f, 0.9f);
        EXPECT_EQ(count_of(t->rec, "anim Foe transformacao"), 0u);
        // No frame has run yet, and the hit already counts: 900 - 20 = 880.
        hit(*t, 20);
        EXPECT_EQ(foe(*t).health, 880);
        t->until(0.2);
        EXPECT_EQ(times_of(t->rec, "anim Foe running"), std::vector<double>{0.1});
    }
    auto t = islands("mordak", 0.5f, 0.9f);
    EXPECT_EQ(count_of(t->rec, "anim Foe transformacao"), 1u);
    // Removes the opening animation, so the empty trace checked below covers the whole wait and
    // the ignored hit.
    t->rec.clear();
    t->until(2.4);
    hit(*t, 20);
    EXPECT_EQ(foe(*t).health, 900);
    EXPECT_TRUE(t->rec.lines.empty()) << "no animation, no sound";
    EXPECT_EQ(t->w.find("Foe")->position().x, 0.5f) << "not walking yet";
    t->until(2.55);
    EXPECT_EQ(count_of(t->rec, "anim Foe idle"), 1u);
    hit(*t, 20);
    EXPECT_EQ(foe(*t).health, 880);
    EXPECT_EQ(count_of(t->rec, "anim Foe golpe"), 1u);
    EXPECT_EQ(count_of(t->rec, "sound Foe play 0"), 1u);
    t->rec.clear();
    ASSERT_FALSE(watch_teleports(*t, 6).empty());
    const auto& l = t->rec.lines;
    auto sound = std::find_if(l.begin(), l.end(), [](const std::string& s) {
        return s.find(" sound Foe play 1") != std::string::npos;
    });
    // Protects the step back to the previous line. The sound is known to be present, because the
    // watch above returned at least one teleport.
    ASSERT_NE(sound, l.begin());
    EXPECT_NE((sound - 1)->find(" anim Foe teletransporte"), std::string::npos)
        << "the animation, then the sound";
}

TEST_F(teleport_enemy_test, forty_five_hits_of_20_defeat_it_and_the_defeat_counts_once) {
    for (const char* type : {"halvex", "mordak"}) {
        SCOPED_TRACE(type);
        auto t = islands(type, 0.5f, 0.9f);
        // Waits past mordak's 2.5 s opening, during which hits would not count.
        t->until(2.6);
        // These 44 hits take 880 of the 900 health and leave 20, so the next one is lethal.
        for (int i = 1; i < 45; ++i) hit(*t, 20);
        t->until(3);
        EXPECT_EQ(count_of(t->rec, "spawn Boom boom"), 0u);
        EXPECT_EQ(count_of(t->rec, "anim Foe dead"), 0u);
        as_event(t->w, *t->w.find("Foe"), [&] {
            foe(*t).TakeDamage(20);
            foe(*t).TakeDamage(20);  // a second lethal hit in the same frame
        });
        // The second hit still lowers the health, from 0 to -20, yet it must not start a second
        // defeat.
        EXPECT_EQ(foe(*t).health, -20);
        const double lethal = t->w.time();
        t->until(lethal + 0.3);
        EXPECT_EQ(times_of(t->rec, "spawn Boom boom").size(), 1u);
        // Unlike the fighter's, this explosion comes 0.1 s after the lethal hit, with up to one
        // more frame allowed for the delayed call.
        EXPECT_NEAR(times_of(t->rec, "spawn Boom boom").front() - lethal, 0.1, 1.0 / 60 + 2e-3);
        EXPECT_EQ(manager_of(t->w).quota(2), 0) << "one defeat completes the quota";
        EXPECT_FALSE(t->w.find("Foe"));
    }
}

}  // namespace
}  // namespace kairon::testing
