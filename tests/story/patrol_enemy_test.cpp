// The patrolling enemies: the patrol and its turns, one shot per turn for the shooters, the
// attack on contact, and each member's hit and defeat.
#include "story/patrol_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "story/story_fixture.h"

namespace kairon::testing {
namespace {

// Keeps its own copy of the template name, since on_spawn receives it as a view that may not
// outlive the call.
struct spawn_record {
    double time;
    std::string tmpl;
    vec3 position;
    vec3 rotation;
};

// Records spawns in the order they happen, each stamped with the world's time at the call. It
// holds the world by reference and is registered by address, so it must be removed from the world
// before it goes out of scope.
class spawn_watch : public world_observer {
public:
    explicit spawn_watch(const world& w) : m_world(w) {}
    void on_spawn(const entity&, std::string_view tmpl, vec3 pos, vec3 rot) override {
        spawns.push_back({m_world.time(), std::string(tmpl), pos, rot});
    }
    std::vector<spawn_record> spawns;

private:
    const world& m_world;
};

// What the member table says of each member.
struct member {
    // Goes into the scene as the patroller's kind and labels the failing member through
    // SCOPED_TRACE.
    const char* type;
    float speed;  // its pace when the scene sets none, units a second
    int health;
    // Whether a contact with the player logs " yeahh".
    bool yeahh;
    bool attack_animation;
    // Seconds from the attack animation back to walk_state.
    float attack_reset;
    // The animation the member returns to after an attack or, where reset_after_hit is set, after
    // a hit.
    const char* walk_state;
    int shots_per_turn;
    bool dead_animation;
    bool death_sound;
    // Counted in seconds from the lethal hit to the "boom" spawn.
    float die_delay;        // negative: at once
    float reset_after_hit;  // negative: none
};

// Order matters: tests take ostrel as members[0] and wendak as members[5]. Each health is a
// multiple of 20, which the test of the default health relies on.
const member members[] = {
    {"ostrel", 0, 500, true, true, 0.3f, "ostrel", 0, true, false, 0.1f, -1},
    {"ostren", 0, 500, true, true, 0.2f, "running", 0, false, false, -1, 0.3f},
    {"ostrix", 3, 500, false, true, 0.3f, "running", 1, true, false, 0.1f, -1},
    {"quenth", 2, 100, true, false, 0.2f, "running", 1, false, true, 0.4f, 0.4f},
    {"zorbo", 5, 500, true, true, 0.2f, "running", 0, true, false, 0.4f, 0.4f},
    {"wendak", 3, 500, false, true, 0.3f, "running", 0, true, false, 0.1f, -1},
    {"doctor", 3, 500, false, true, 0.3f, "running", 2, true, false, 0.1f, -1},
    {"nesmir", 0, 500, true, true, 0.3f, "running", 1, false, false, 0.4f, 0.4f},
};

class patrol_enemy_test : public story_fixture {
protected:
    // Builds a scene with the member at x 0 on a floor from -3 to 3. `extra` is one or more
    // further entities as JSON, joined by commas without a leading one; when it is empty no comma
    // is added, so the list stays valid.
    std::unique_ptr<test_world> on_floor(const member& m, float speed,
                                         const std::string& extra = "") {
        return make(manager(100) + "," + floor_box("Floor", -3, 3, 0) + "," +
                    patroller(m.type, "Foe", 0, 0, R"("speed": )" + std::to_string(speed)) +
                    (extra.empty() ? "" : "," + extra));
    }
    // Needs a living Foe: the result of find is dereferenced unchecked, so call it only before the
    // defeat has destroyed the entity.
    static story::patrol_enemy& foe(test_world& t) {
        return *t.w.find("Foe")->get<story::patrol_enemy>();
    }
    static void hit(test_world& t, int damage) {
        as_event(t.w, *t.w.find("Foe"), [&] { foe(t).TakeDamage(damage); });
    }
};

// A turn is seen as a change of the y rotation between two frames. The facings are stored in
// order, so each shot can be matched with the turn that fired it.
TEST_F(patrol_enemy_test, turns_at_each_edge_and_shooters_fire_once_per_turn_with_the_new_facing) {
    for (const member& m : members) {
        SCOPED_TRACE(m.type);
        auto t = on_floor(m, 3);
        spawn_watch watch(t->w);
        t->w.add_observer(&watch);
        int turns = 0;
        // Read before the first frame, so the starting direction is not counted as a turn.
        float facing = t->w.find("Foe")->rotation().y;
        std::vector<float> facings;
        while (t->w.time() < 6) {
            t->w.frame(1.0f / 60);
            ref<entity> e = t->w.find("Foe");
            EXPECT_LT(std::fabs(e->position().x), 3.7f) << "stays on its platform";
            if (e->rotation().y != facing) {
                facing = e->rotation().y;
                facings.push_back(facing);
                ++turns;
            }
        }
        // At 3 units a second from the middle, the edges come after about 3, 9 and 15 units, so at
        // 1, 3 and 5 s; a fourth would need 7 s.
        EXPECT_GE(turns, 3);
        // An ASSERT, because the loop below indexes facings by shot number and stays in range only
        // if the counts match. For members without shots it demands no spawn at all, so the
        // division below is never reached with 0.
        ASSERT_EQ(watch.spawns.size(), static_cast<std::size_t>(turns * m.shots_per_turn));
        for (std::size_t i = 0; i < watch.spawns.size(); ++i) {
            const spawn_record& s = watch.spawns[i];
            EXPECT_EQ(s.tmpl, "pellet");
            // For doctor, with two shots a turn, shots 0 and 1 belong to facing 0, shots 2 and 3
            // to facing 1.
            EXPECT_FLOAT_EQ(s.rotation.y, facings[i / static_cast<std::size_t>(m.shots_per_turn)])
                << "fired after the turn";
        }
        if (m.shots_per_turn == 2)
            for (std::size_t i = 0; i + 1 < watch.spawns.size(); i += 2) {
                EXPECT_EQ(watch.spawns[i].time, watch.spawns[i + 1].time)
                    << "both shots leave in the same frame";
                EXPECT_FLOAT_EQ(watch.spawns[i].position.y, watch.spawns[i].position.y);
                EXPECT_GT(watch.spawns[i].position.y, watch.spawns[i + 1].position.y)
                    << "firePoint1 first";
            }
        if (m.shots_per_turn > 0) {
            EXPECT_GE(count_of(t->rec, "anim Foe magia"), 1u);
        }
        t->w.remove_observer(&watch);
    }
}

TEST_F(patrol_enemy_test, a_member_the_scene_gives_no_speed_walks_at_its_own_pace) {
    for (const member& m : members) {
        SCOPED_TRACE(m.type);
        auto t = make(manager(100) + "," + floor_box("Floor", -20, 20, 0) + "," +
                      patroller(m.type, "Foe", 0, 0, ""));
        t->frames(30);
        // Thirty frames are half a second, so zorbo at 5 should be 2.5 away, give or take one
        // frame's walk. The distance is absolute because the starting direction does not matter
        // here, and the wide floor keeps edges out of reach.
        EXPECT_NEAR(std::fabs(t->w.find("Foe")->position().x), m.speed * 0.5f,
                    m.speed / 60 + 1e-3f);
    }
}

TEST_F(patrol_enemy_test, without_ground_it_turns_and_fires_every_frame_and_at_speed_0_never) {
    for (const member& m : members) {
        if (m.shots_per_turn == 0) continue;
        SCOPED_TRACE(m.type);
        auto t = make(manager(100) + "," + patroller(m.type, "Foe", 0, 5, R"("speed": 3)"));
        t->frames(10);
        // With no floor in the scene each frame counts as an edge: ten frames give 10 pellets for
        // ostrix and 20 for doctor.
        EXPECT_EQ(count_of(t->rec, "spawn Pellet pellet"),
                  static_cast<std::size_t>(10 * m.shots_per_turn));
        auto still = on_floor(m, 0);
        still->until(5);
        EXPECT_EQ(count_of(still->rec, "spawn Pellet pellet"), 0u);
        EXPECT_FLOAT_EQ(still->w.find("Foe")->position().x, 0);
    }
}

TEST_F(patrol_enemy_test, a_contact_with_the_player_starts_one_attack) {
    for (const member& m : members) {
        SCOPED_TRACE(m.type);
        auto t = on_floor(
            m, 0,
            R"({"name": "Hero", "tag": "Player", "position": [0, 2.5], "body": {"type": "dynamic"},
                                   "colliders": [{"shape": "box", "size": [0.6, 0.6]}]},
                                  {"name": "Rock", "tag": "enemy", "position": [2, 2.5], "body": {"type": "dynamic"},
                                   "colliders": [{"shape": "box", "size": [0.6, 0.6]}]})");
        t->until(2);  // both land; the hero stays on the enemy's head
        std::vector<std::string> attacks;
        double attacked = -1;
        for (const auto& l : t->rec.lines)
            if (l.find(" anim Foe attack") != std::string::npos) {
                // A trace line starts with its time and ends with the animation's name, so the
                // text after the last space is the move and stod reads the time up to the first
                // space.
                attacks.push_back(l.substr(l.rfind(' ') + 1));
                attacked = std::stod(l);
            }
        if (m.attack_animation) {
            ASSERT_EQ(attacks.size(), 1u) << "one attack while the contact lasts";
            EXPECT_TRUE(attacks[0] == "attack1" || attacks[0] == "attack2" ||
                        attacks[0] == "attack3")
                << attacks[0];
        } else {
            EXPECT_TRUE(attacks.empty());
        }
        EXPECT_EQ(details(t->rec, "log", "Foe"),
                  m.yeahh ? std::vector<std::string>{" yeahh"} : std::vector<std::string>{});
        // Asked of quenth too: it shows no attack animation, yet returns to its walk state once.
        // Its `attacked` stays -1, so only the timing is skipped.
        const std::vector<double> reset = times_of(t->rec, std::string("anim Foe ") + m.walk_state);
        ASSERT_EQ(reset.size(), 1u);
        if (attacked >= 0) {
            EXPECT_NEAR(reset[0] - attacked, m.attack_reset, 1.0 / 60 + 2e-3);
        }
    }
}

// Each attack on contact is one of the three, drawn from the world's random: all three come.
TEST_F(patrol_enemy_test, attacks_draw_each_of_the_three_moves) {
    const member& m = members[5];  // wendak: attacks, no shots
    ASSERT_STREQ(m.type, "wendak");
    auto t = on_floor(m, 0);
    std::set<std::string> moves;
    // If the three moves are equally likely, 30 draws miss one of them with a chance of about 3 *
    // (2/3)^30, or 0.00002.
    for (int i = 0; i < 30; ++i) {
        as_event(t->w, *t->w.find("Foe"), [&] { foe(*t).attack_player(); });
        t->frames(1);
    }
    for (const auto& s : details(t->rec, "anim", "Foe"))
        if (s.rfind("attack", 0) == 0) moves.insert(s);
    EXPECT_EQ(moves, (std::set<std::string>{"attack1", "attack2", "attack3"}));
}

TEST_F(patrol_enemy_test, each_member_is_hit_and_defeated_its_own_way) {
    for (const member& m : members) {
        SCOPED_TRACE(m.type);
        auto t = on_floor(m, 3);
        t->frames(3);
        hit(*t, 20);  // not lethal
        EXPECT_EQ(count_of(t->rec, "anim Foe golpe"), 1u);
        EXPECT_EQ(count_of(t->rec, "sound Foe play 0"), 1u);
        const double first = t->w.time();
        t->until(first + 0.5);
        const std::vector<double> reset = times_of(t->rec, std::string("anim Foe ") + m.walk_state);
        if (m.reset_after_hit < 0) {
            EXPECT_TRUE(reset.empty());
        } else {
            ASSERT_EQ(reset.size(), 1u);
            EXPECT_NEAR(reset[0] - first, m.reset_after_hit, 1.0 / 60 + 2e-3);
        }

        // Forgets the first hit, so the counts below cover only the lethal ones.
        t->rec.clear();
        const std::int32_t quota = manager_of(t->w).quota(0);
        const float x_at_hit = t->w.find("Foe")->position().x;
        // Two lethal hits in one frame: the defeat still counts once.
        as_event(t->w, *t->w.find("Foe"), [&] {
            // The first hit left health - 20, so this one alone goes below 0: quenth falls from 80
            // to -20, and the next call strikes a member already beaten.
            foe(*t).TakeDamage(m.health);
            foe(*t).TakeDamage(20);
        });
        const double lethal = t->w.time();
        EXPECT_EQ(count_of(t->rec, "anim Foe dead"), m.dead_animation ? 2u : 0u)
            << "each lethal hit";
        EXPECT_EQ(count_of(t->rec, "sound Foe play 1"), m.death_sound ? 2u : 0u);
        // Members with a shorter delay are already gone 0.3 s after the hit, so find would have
        // nothing to return.
        if (m.die_delay >= 0.4f) {
            t->until(lethal + 0.3);
            EXPECT_NE(t->w.find("Foe")->position().x, x_at_hit) << "keeps walking until Die";
        }
        // Longer than the longest delay, 0.4 s, so each member's defeat is over.
        t->until(lethal + 0.6);
        const std::vector<double> booms = times_of(t->rec, "spawn Boom boom");
        ASSERT_EQ(booms.size(), 1u);
        // A negative delay becomes 0: ostren's boom is due at the hit itself.
        EXPECT_NEAR(booms[0] - lethal, std::max(m.die_delay, 0.0f), 1.0 / 60 + 2e-3);
        EXPECT_EQ(manager_of(t->w).quota(0), quota - 1);
        EXPECT_EQ(count_of(t->rec, "destroy Foe"), 1u);
    }
}

TEST_F(patrol_enemy_test, default_health_falls_to_its_last_hit_of_20) {
    for (const member& m : members) {
        SCOPED_TRACE(m.type);
        auto t = make(manager(100) + "," + floor_box("Floor", -3, 3, 0) + "," +
                      patroller(m.type, "Foe", 0, 0));
        const int hits = m.health / 20;
        // Starts at 1 to stop one hit short: 24 hits take 500 down to 20, and quenth's 4 take 100
        // down to 20.
        for (int i = 1; i < hits; ++i) hit(*t, 20);
        t->until(1);
        EXPECT_EQ(count_of(t->rec, "spawn Boom boom"), 0u) << "one hit short";
        hit(*t, 20);  // exactly 0
        t->until(2);
        EXPECT_EQ(count_of(t->rec, "spawn Boom boom"), 1u);
    }
}

// Invokes startDeath by name twice, before and after a hit. The first call only reports the
// missing audio source and shows no death; after the hit the same call plays the sound and the
// animation.
TEST_F(patrol_enemy_test, ostrels_death_sequence_needs_a_hit_first) {
    const member& m = members[0];
    auto t = on_floor(m, 0);
    auto& b = foe(*t);
    t->w.invoke(b, "startDeath");
    t->until(2.5);
    EXPECT_EQ(t->rec.of("error"),
              std::vector<std::string>{"Foe missing reference: ostrel.audioSource2"});
    EXPECT_EQ(count_of(t->rec, "anim Foe dead"), 0u);

    // Leaves 480 of 500 health, so the death seen below comes from the sequence and not from a
    // defeat.
    hit(*t, 20);
    t->rec.clear();
    t->w.invoke(b, "startDeath");
    t->until(5);
    EXPECT_EQ(count_of(t->rec, "sound Foe play 1"), 1u);
    EXPECT_EQ(count_of(t->rec, "anim Foe dead"), 1u);
    EXPECT_TRUE(t->w.find("Foe")) << "the sequence only shows the death";
}

}  // namespace
}  // namespace kairon::testing
