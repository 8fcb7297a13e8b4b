// Hostile timing: entities that remove themselves inside their own events, scene loads asked
// for twice in a frame, delayed calls and sequences aimed at an entity in the frame it goes,
// thousands of shots at once. Nothing may dangle (the sanitizer build runs these too) and
// nothing may pile up: behaviours, sequences, pending calls, bodies and entities all go back
// to where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "engine/world.h"

namespace kairon {
namespace {

int g_behaviours = 0;  // test behaviours alive
int g_sequences = 0;   // test sequences whose frames are alive

struct tracked : behaviour {
    tracked() { ++g_behaviours; }
    tracked(const tracked&) = delete;
    ~tracked() override { --g_behaviours; }
};

// Alive as long as the coroutine frame that holds it.
struct sequence_guard {
    sequence_guard() { ++g_sequences; }
    sequence_guard(const sequence_guard&) = delete;
    ~sequence_guard() { --g_sequences; }
};

// Removes itself on the first overlap, then keeps using itself and scheduling on itself.
struct mine : tracked {
    static void describe(type_builder<mine>&) {}
    void on_trigger_begin(const collider_ref& other) override {
        log("hit " + other.entity()->name());
        world().destroy(self());
        self().translate({0, 1, 0});
        call_later("tick", 0);
        start_sequence(linger());
    }
    void tick() { log("tick"); }
    sequence linger() {
        sequence_guard g;
        co_await wait(0);
        log("lingered");
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"tick", &mine::tick}};
};

// Asks for two scene loads in one frame, leaving calls and sequences behind.
struct loader : tracked {
    std::string first;
    std::string second;
    static void describe(type_builder<loader>& t) {
        t.field("first", &loader::first).field("second", &loader::second);
    }
    void on_start() override {
        call_later("late", 5);
        start_sequence(wait_long());
    }
    void on_frame() override {
        if (time() < 0.1) return;
        world().load_scene(first);
        world().load_scene(second);
    }
    void late() { log("late"); }
    sequence wait_long() {
        sequence_guard g;
        co_await wait(100);
        log("woke");
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"late", &loader::late}};
};

// Reloads its own scene from its start step, every time.
struct reloader : tracked {
    static void describe(type_builder<reloader>&) {}
    void on_create() override { call_later("late", 50); }
    void on_start() override {
        world().load_scene(world().scene_name());
        start_sequence(wait_long());
    }
    void late() { log("late"); }
    sequence wait_long() {
        sequence_guard g;
        co_await wait(1000);
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"late", &reloader::late}};
};

// Destroys itself, then schedules on itself in the same frame.
struct doomed : tracked {
    static void describe(type_builder<doomed>&) {}
    void on_frame() override {
        if (time() < 0.1 || self().destroyed()) return;
        world().destroy(self());
        call_later("ping", 0);
        call_later("ping", 0.5f);
        start_sequence(wait_long());
    }
    void ping() { log("ping"); }
    sequence wait_long() {
        sequence_guard g;
        co_await wait(100);
        log("woke");
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"ping", &doomed::ping}};
};

// Later in the same frame, schedules a call on the doomed entity's behaviour.
struct prodder : tracked {
    ref<doomed> victim;
    static void describe(type_builder<prodder>& t) { t.field("victim", &prodder::victim); }
    void on_frame() override {
        if (victim && victim->self().destroyed()) victim->call_later("ping", 0);
    }
};

// Spawns its shots all at once.
struct gun : tracked {
    template_ref shot;
    std::int32_t count = 3000;
    static void describe(type_builder<gun>& t) {
        t.field("shot", &gun::shot).field("count", &gun::count);
    }
    void on_start() override {
        for (int i = 0; i < count; ++i) world().instantiate(shot, {0, i * 0.02f, 0}, {0, 0, 0});
    }
};

// Flies right; half of them expire on a delayed call, the rest at the wall.
struct shot : tracked {
    static int s_next;
    static void describe(type_builder<shot>&) {}
    void on_start() override {
        self().body()->set_velocity({20, 0});
        if (s_next++ % 2) call_later("expire", 0.2f);
        start_sequence(fly());
    }
    void on_trigger_begin(const collider_ref&) override { world().destroy(self()); }
    void expire() { world().destroy(self()); }
    sequence fly() {
        sequence_guard g;
        while (true) co_await wait(0.05f);
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"expire", &shot::expire}};
};
int shot::s_next = 0;

// On a child whose collider rides on its parent's body: removes the parent (and so itself).
struct parent_killer : tracked {
    static void describe(type_builder<parent_killer>&) {}
    void on_trigger_begin(const collider_ref&) override {
        world().destroy(*self().parent());
        log("parent gone");
    }
};

// Hears the overlaps of the collider riding on its body.
struct listener : tracked {
    static void describe(type_builder<listener>&) {}
    void on_trigger_begin(const collider_ref& other) override {
        log("heard " + other.entity()->name());
    }
};

// Removes itself from an animation event, then plays another state.
struct anim_killer : tracked {
    static void describe(type_builder<anim_killer>&) {}
    void boom() {
        world().destroy(self());
        self().animator()->play("after");
        log("boom");
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"boom", &anim_killer::boom}};
};

// Does something at random to a random entity each frame and in each event it hears:
// removes, spawns, switches off and on, turns, moves, pushes, schedules, loads the scene.
struct chaos : tracked {
    template_ref spark;
    static void describe(type_builder<chaos>& t) { t.field("spark", &chaos::spark); }
    void on_start() override { act(); }
    void on_frame() override { act(); }
    void on_trigger_begin(const collider_ref&) override { act(); }
    void on_contact_begin(const collider_ref& other) override {
        if (auto e = other.entity()) world().destroy(*e);
        act();
    }
    void nothing() {}
    void act() {
        auto& w = world();
        auto& rnd = w.random();
        // The keeper keeps the chaos going: nothing happens to it, and it acts most.
        std::vector<entity*> all;
        for (entity* e : w.entities())
            if (e->name() != "Keeper") all.push_back(e);
        entity* some = all.empty() ? nullptr
                                   : all[static_cast<std::size_t>(
                                         rnd.range(0, static_cast<std::int32_t>(all.size())))];
        const bool keeper = self().name() == "Keeper";
        if (keeper && w.live_count() < 12)
            w.instantiate(spark, {static_cast<float>(rnd.range(-5, 6)), 3, 0}, {0, 0, 0});
        switch (rnd.range(0, 14)) {
            case 0:
                if (some) w.destroy(*some);
                break;
            case 1:
                if (w.live_count() < 150)
                    w.instantiate(spark, self().position() + vec3{0, 1, 0},
                                  {0, rnd.range(0, 2) ? -180.0f : 0.0f, 0});
                break;
            case 2:
                if (some) some->set_active(!some->active_self());
                break;
            case 3:
                call_later(rnd.range(0, 4) ? "act" : "nothing",
                           static_cast<float>(rnd.range(0, 5)) * 0.02f);
                break;
            case 4:
                start_sequence(busy(rnd.range(1, 4)));
                break;
            case 5: {
                static const vec3 turns[] = {
                    {0, 0, 0}, {0, -180, 0}, {0, 0, 90}, {0, 90, 0}, {45, 0, 0}};
                if (some) some->set_rotation(turns[rnd.range(0, 5)]);
                break;
            }
            case 6:
                if (some) some->translate({static_cast<float>(rnd.range(-3, 4)) * 0.3f, 0, 0});
                break;
            case 7:
                if (rnd.range(0, 40) == 0) w.load_scene(rnd.range(0, 2) ? "first" : "second");
                break;
            case 8:
                if (some && some->body())
                    some->body()->set_velocity({static_cast<float>(rnd.range(-9, 10)),
                                                static_cast<float>(rnd.range(-9, 10))});
                break;
            case 9:
                if (auto a = self().animator()) a->play(rnd.range(0, 2) ? "one" : "nowhere");
                break;
            case 10:
                if (!keeper && rnd.range(0, 10) == 0) w.destroy(self());
                break;
            case 11:
                if (some && some != &self() && some->get<chaos>())
                    some->get<chaos>()->call_later("act", 0);
                break;
            case 12:
                if (some) some->set_position(self().position() + vec3{0, 0.5f, 0});
                break;
            default:
                break;
        }
    }
    sequence busy(int steps) {
        sequence_guard g;
        for (int i = 0; i < steps; ++i) {
            co_await wait(0.03f * static_cast<float>(i));
            act();
        }
    }

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"act", &chaos::act},
        method{"nothing", &chaos::nothing},
    };
};

struct trace : world_observer {
    std::vector<std::string> lines;
    int destroyed = 0;
    void on_scene(std::string_view name, int) override {
        lines.push_back("scene " + std::string(name));
    }
    void on_log(const entity* e, std::string_view l) override {
        lines.push_back((e ? e->name() : "-") + ": " + std::string(l));
    }
    void on_error(const entity* e, std::string_view m) override {
        lines.push_back((e ? e->name() : "-") + " error: " + std::string(m));
    }
    void on_destroy(const entity&) override { ++destroyed; }
    int count(const std::string& s) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
};

class hostile : public ::testing::Test {
protected:
    void SetUp() override {
        types.add<mine>("mine");
        types.add<loader>("loader");
        types.add<reloader>("reloader");
        types.add<doomed>("doomed");
        types.add<prodder>("prodder");
        types.add<gun>("gun");
        types.add<shot>("shot");
        types.add<parent_killer>("parent_killer");
        types.add<listener>("listener");
        types.add<anim_killer>("anim_killer");
        types.add<chaos>("chaos");
        lib.project = load_project(KAIRON_TEST_DATA "/reliability/project.json");
        behaviours_before = g_behaviours;
    }
    void TearDown() override {
        w.reset();
        EXPECT_EQ(g_behaviours, behaviours_before) << "behaviours outlived their world";
        EXPECT_EQ(g_sequences, 0) << "sequences outlived their world";
    }

    void add_template(const std::string& name, const std::string& text) {
        lib.templates[name] = parse_template(text, name + ".json", name, lib, types);
    }
    void add_scene(const std::string& name, const std::string& text) {
        lib.scenes[name] = parse_scene(text, name + ".json", name, lib, types);
    }
    world& start(const std::string& scene) {
        w = std::make_unique<world>(lib, types);
        w->add_observer(&seen);
        w->load_scene_now(scene);
        return *w;
    }
    void run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt) w->frame(dt);
    }

    catalogue types;
    asset_library lib;
    std::unique_ptr<world> w;
    trace seen;
    int behaviours_before = 0;
};

TEST_F(hostile, an_entity_removed_inside_its_own_trigger_handler) {
    // Two mines overlap each other and a falling ball: each hears several overlaps in the
    // step it removes itself in.
    add_scene("first", R"({"entities": [
        {"name": "Mine A", "colliders": [{"shape": "circle", "radius": 1, "trigger": true}], "behaviours": [{"type": "mine"}]},
        {"name": "Mine B", "position": [0.5, 0], "colliders": [{"shape": "circle", "radius": 1, "trigger": true}], "behaviours": [{"type": "mine"}]},
        {"name": "Ball", "position": [0, 3], "body": {}, "colliders": [{"shape": "circle", "radius": 0.3}]}]})");
    world& world = start("first");
    const std::size_t bodies = world.physics().body_count();
    run(1.5f);
    // A mine lives to the end of the frame it removes itself in: what falls due in that frame
    // (its zero-delay call and its sequence's zero wait, once per overlap heard) still runs.
    EXPECT_GE(seen.count("Mine A: hit"), 1);
    EXPECT_GE(seen.count("Mine B: hit"), 1);
    EXPECT_EQ(seen.count("tick"), seen.count(": hit"));
    EXPECT_EQ(seen.count("lingered"), seen.count(": hit"));
    EXPECT_EQ(seen.destroyed, 2);
    EXPECT_EQ(world.live_count(), 1u);
    EXPECT_EQ(world.physics().body_count(), bodies - 2);
    EXPECT_EQ(world.pending_calls(), 0u);
    EXPECT_EQ(g_sequences, 0);
}

TEST_F(hostile, two_scene_loads_asked_for_in_one_frame) {
    add_scene(
        "first",
        R"({"entities": [{"name": "L", "behaviours": [{"type": "loader", "fields": {"first": "second", "second": "third"}}]},
                                         {"name": "Other", "body": {}, "colliders": [{"shape": "box"}]}]})");
    add_scene("second", R"({"entities": [{"name": "Second"}]})");
    add_scene(
        "third",
        R"({"entities": [{"name": "Third", "body": {"type": "static"}, "colliders": [{"shape": "box"}]}]})");
    world& world = start("first");
    run(0.5f);
    EXPECT_EQ(world.scene_name(), "third");
    EXPECT_EQ(seen.count("scene second"), 0) << "the earlier request should be replaced";
    EXPECT_EQ(seen.count("scene third"), 1);
    ASSERT_EQ(world.live_count(), 1u);
    EXPECT_EQ(world.entities()[0]->name(), "Third");
    EXPECT_EQ(world.physics().body_count(), 1u);
    EXPECT_EQ(world.pending_calls(), 0u);
    EXPECT_EQ(g_sequences, 0);
    EXPECT_EQ(g_behaviours, behaviours_before);
}

TEST_F(hostile, a_scene_that_reloads_itself_from_its_start_step_every_frame) {
    add_scene("first", R"({"entities": [{"name": "R", "behaviours": [{"type": "reloader"}]},
                                         {"name": "Body", "body": {}, "colliders": [{"shape": "circle"}]}]})");
    world& world = start("first");
    for (int i = 0; i < 300; ++i) {
        world.frame(1.0f / 60);
        ASSERT_EQ(world.live_count(), 2u);
        ASSERT_EQ(world.physics().body_count(), 1u);
        ASSERT_LE(world.pending_calls(), 2u) << "calls of old scenes pile up, frame " << i;
        ASSERT_LE(g_sequences, 1) << "sequences of old scenes pile up, frame " << i;
        ASSERT_EQ(g_behaviours, behaviours_before + 1);
    }
    EXPECT_EQ(seen.count("scene first"), 301);
}

TEST_F(hostile, calls_and_sequences_aimed_at_an_entity_in_the_frame_it_goes) {
    add_scene("first", R"({"entities": [{"name": "Doomed", "behaviours": [{"type": "doomed"}]},
                                         {"name": "Prodder", "behaviours": [{"type": "prodder", "fields": {"victim": "Doomed"}}]}]})");
    world& world = start("first");
    run(0.1f);
    ASSERT_EQ(world.live_count(), 2u);
    // Doomed removes itself and schedules on itself; Prodder schedules on it too. The calls due
    // in that frame run (the entity lives to its end); the rest go with the entity, at once.
    world.frame(1.0f / 60);
    EXPECT_EQ(seen.count("ping"), 2);
    EXPECT_EQ(world.live_count(), 1u);
    EXPECT_EQ(world.pending_calls(), 0u) << "calls and sequences should go with their entity";
    EXPECT_EQ(g_sequences, 0) << "a sequence's frame outlived its entity";
    // A new entity may take the old one's slot: nothing aimed at the old one may reach it.
    add_template("plain", R"({"name": "Plain", "behaviours": [{"type": "prodder"}]})");
    world.instantiate(*lib.templates["plain"], {0, 0, 0}, {0, 0, 0});
    run(1.0f);
    EXPECT_EQ(seen.count("ping"), 2);
    EXPECT_EQ(seen.count("woke"), 0);
}

TEST_F(hostile, thousands_of_shots_alive_at_once) {
    add_template("bolt",
                 R"({"name": "Bolt", "layer": "Shot", "body": {"gravity_scale": 0, "bullet": true},
                             "colliders": [{"shape": "circle", "radius": 0.005, "trigger": true}], "behaviours": [{"type": "shot"}]})");
    add_scene("first", R"({"entities": [
        {"name": "Gun", "behaviours": [{"type": "gun", "fields": {"shot": "bolt", "count": 3000}}]},
        {"name": "Wall", "position": [10, 30], "colliders": [{"shape": "box", "size": [1, 100]}]}]})");
    world& world = start("first");
    EXPECT_EQ(world.live_count(), 3002u);
    EXPECT_EQ(world.physics().body_count(), 3001u);
    run(1.5f);
    EXPECT_EQ(seen.destroyed, 3000);
    EXPECT_EQ(world.live_count(), 2u);
    EXPECT_EQ(world.physics().body_count(), 1u);
    EXPECT_EQ(world.pending_calls(), 0u);
    EXPECT_EQ(g_sequences, 0);
    EXPECT_EQ(g_behaviours, behaviours_before + 1);
}

// Thousands of balls dropped on nearly one spot: Box2D's contacts would grow with the square.
// Spawning stops at the body limit, one error line a refused spawn, and the contacts stay
// within theirs, said once, while the pile falls apart.
TEST_F(hostile, a_pile_up_stays_within_the_physics_limits) {
    add_template(
        "ball",
        R"({"name": "Ball", "body": {}, "colliders": [{"shape": "circle", "radius": 0.5}]})");
    add_scene("first", R"({"entities": [
        {"name": "Gun", "behaviours": [{"type": "gun", "fields": {"shot": "ball", "count": 4100}}]},
        {"name": "Floor", "position": [0, -1], "colliders": [{"shape": "box", "size": [40, 1]}]}]})");
    world& world = start("first");
    EXPECT_EQ(world.physics().body_count(), k_max_bodies);
    EXPECT_EQ(world.live_count(), 2u + k_max_bodies - 1);
    EXPECT_EQ(seen.count("- error: cannot spawn \"ball\": the world would hold more than 4096 "
                         "physics bodies or 8192 shapes"),
              5);
    int most = 0;
    for (int i = 0; i < 30; ++i) {
        world.frame(1.0f / 60);
        most = std::max(most, world.physics().contact_count());
    }
    EXPECT_EQ(most, k_max_contacts);
    EXPECT_EQ(seen.count("- error: more than 16384 physics contacts at once"), 1);
}

TEST_F(hostile, a_child_removes_the_parent_its_collider_rides_on) {
    add_scene("first", R"({"entities": [
        {"name": "Carrier", "position": [0, 3], "body": {}, "behaviours": [{"type": "listener"}],
         "children": [{"name": "Sensor", "colliders": [{"shape": "box", "trigger": true}], "behaviours": [{"type": "parent_killer"}]}]},
        {"name": "Floor", "colliders": [{"shape": "box", "size": [10, 1]}]}]})");
    world& world = start("first");
    run(1.5f);
    EXPECT_EQ(seen.count("Sensor: parent gone"), 1);
    EXPECT_EQ(seen.count("Carrier: heard Floor"), 1);  // the body's entity still hears that step
    EXPECT_EQ(world.live_count(), 1u);
    EXPECT_EQ(world.physics().body_count(), 1u);
}

TEST_F(hostile, an_animation_event_removes_its_entity) {
    add_scene("first", R"({"entities": [{"name": "Dancer",
        "animator": {"initial": "spin", "states": {"spin": {"length": 0.05, "next": "spin2", "loop": false, "events": [{"time": 0.01, "method": "boom"}]},
                                "spin2": {"length": 0.05, "loop": true, "events": [{"time": 0, "method": "boom"}]},
                                "after": {"length": 1}}},
        "behaviours": [{"type": "anim_killer"}]}]})");
    world& world = start("first");
    world.frame(0.01f);  // the first frame: the initial state's clock starts at 0 there
    world.frame(1.0f);   // one long frame crosses several states
    EXPECT_EQ(world.live_count(), 0u);
    EXPECT_GE(seen.count("boom"), 1);
    world.frame(1.0f);
}

TEST_F(hostile, chaos_for_a_while_from_several_seeds) {
    add_template(
        "spark",
        R"({"name": "Spark", "body": {}, "colliders": [{"shape": "box", "size": [0.5, 0.5]},
        {"shape": "circle", "radius": 0.6, "trigger": true}], "animator": {"states": {"one": {"length": 0.1, "events": [{"time": 0.05, "method": "act"}]}}},
        "behaviours": [{"type": "chaos"}],
        "children": [{"name": "Tail", "position": [-0.6, 0], "colliders": [{"shape": "box", "size": [0.3, 0.3]}]}]})");
    const std::string scene = R"({"entities": [
        {"name": "Floor", "colliders": [{"shape": "box", "size": [60, 1]}]},
        {"name": "Keeper", "behaviours": [{"type": "chaos", "fields": {"spark": "spark"}}]},
        {"name": "A", "position": [-2, 2], "body": {}, "colliders": [{"shape": "box"}], "behaviours": [{"type": "chaos", "fields": {"spark": "spark"}}]},
        {"name": "B", "position": [2, 2], "colliders": [{"shape": "box", "trigger": true}], "behaviours": [{"type": "chaos", "fields": {"spark": "spark"}}],
         "children": [{"name": "B1", "position": [0, 1], "body": {"type": "kinematic"}, "colliders": [{"shape": "circle"}],
                       "behaviours": [{"type": "chaos", "fields": {"spark": "spark"}}]}]}]})";
    add_scene("first", scene);
    add_scene("second", scene);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        std::string traces[2];
        for (auto& out : traces) {
            seen.lines.clear();
            w = std::make_unique<world>(lib, types, seed);
            w->add_observer(&seen);
            w->load_scene_now("first");
            run(10.0f);
            for (const auto& l : seen.lines) out += l + "\n";
            w.reset();
            ASSERT_EQ(g_behaviours, behaviours_before) << "seed " << seed;
            ASSERT_EQ(g_sequences, 0) << "seed " << seed;
        }
        EXPECT_EQ(traces[0], traces[1]) << "seed " << seed << " did not replay";
        EXPECT_GT(seen.destroyed, 500) << "too little chaos to show anything";
    }
}

}  // namespace
}  // namespace kairon
