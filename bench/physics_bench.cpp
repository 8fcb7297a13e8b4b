// The engine against raw Box2D on the same bodies, in four shapes of world: 1,000 boxes falling
// (awake), the same boxes a minute later (asleep), 1,000 patrolling enemies that cast a ground
// probe every frame, and 1,000 kinematic movers that game code places every frame; and the
// sleeping boxes once more beside a drifter that keeps every step running. Each engine
// benchmark has its raw twin right after it, doing by hand what the game code does; the
// `frames` counter and the time per iteration are comparable between the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <sstream>
#include <vector>

#include "bench_support.h"

namespace kairon::bench {
namespace {

constexpr int k_bodies = 1000;
constexpr double k_dt = 1.0 / 60.0;
constexpr double k_step = 0.02;

// The frame clock of the engine: physics steps at the fixed rate, whenever they fall due.
struct frame_clock {
    double time = 0, physics_time = 0;
    int frames = 0;
    template <class Step>
    void frame(Step&& step) {
        if (frames > 0) time += static_cast<float>(k_dt);
        while (physics_time <= time + 1e-9) {
            step();
            physics_time += k_step;
        }
        ++frames;
    }
};

// ---------------------------------------------------------------- boxes

vec2 box_place(int i) {
    return {static_cast<float>(i % 50) * 1.5f - 37.0f, 1.0f + static_cast<float>(i / 50) * 1.2f};
}

// With a drifter, one far-off kinematic body keeps moving, so every step runs: a world that has
// come to rest is otherwise not stepped at all, and this shows what the engine adds to a step.
constexpr vec2 k_drifter_place{500, 5};

std::string boxes_scene(bool drifter = false) {
    std::ostringstream s;
    s << R"({"entities": [{"name": "Ground", "colliders": [{"shape": "edge_chain", "points": [[-60, 0], [60, 0]]}]})";
    for (int i = 0; i < k_bodies; ++i) {
        const vec2 p = box_place(i);
        s << R"(, {"name": "B)" << i << R"(", "position": [)" << p.x << ", " << p.y
          << R"(], "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [1, 1]}], "behaviours": [{"type": "worker"}]})";
    }
    if (drifter)
        s << R"(, {"name": "Drifter", "position": [)" << k_drifter_place.x << ", "
          << k_drifter_place.y
          << R"(], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1]}]})";
    s << "]}";
    return s.str();
}

struct raw_boxes {
    b2World world{b2Vec2(0, -10)};
    std::vector<b2Body*> bodies;
    frame_clock clock;
    float sum = 0;
    explicit raw_boxes(bool drifter = false) {
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2EdgeShape edge;
        edge.SetTwoSided({-60, 0}, {60, 0});
        ground->CreateFixture(&edge, 0);
        for (int i = 0; i < k_bodies; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.fixedRotation = true;
            const vec2 p = box_place(i);
            d.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.2f;
            b->CreateFixture(&fd);
            bodies.push_back(b);
        }
        if (drifter) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            d.position.Set(k_drifter_place.x, k_drifter_place.y);
            d.linearVelocity.Set(1, 0);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            world.CreateBody(&d)->CreateFixture(&box, 1);
        }
    }
    // One frame: the steps that fall due, then the game code's read of every place.
    void frame() {
        clock.frame([&] { world.Step(static_cast<float>(k_step), 8, 3); });
        for (b2Body* b : bodies) {
            const b2Vec2 p = b->GetPosition();
            sum += p.x + p.y;
            if (p.y < -50) sum = 0;
        }
    }
    int awake() const {
        int n = 0;
        for (b2Body* b : bodies) n += b->IsAwake();
        return n;
    }
};

int awake_in(world& w) {
    int n = 0;
    for (entity* e : w.entities())
        if (auto b = e->body(); b && b->type() == body_type::dynamic)
            n += b->velocity().x != 0 || b->velocity().y != 0;
    return n;
}

constexpr int k_awake_frames = 120;  // the first two seconds: falling and landing

void BM_engine_boxes_awake(benchmark::State& state) {
    bench_assets a(boxes_scene());
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<world>(*a.lib, bench_catalogue());
        w->load_scene_now("s");
        state.ResumeTiming();
        for (int f = 0; f < k_awake_frames; ++f) w->frame(static_cast<float>(k_dt));
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = k_awake_frames;
}
BENCHMARK(BM_engine_boxes_awake)->Unit(benchmark::kMillisecond);

void BM_raw_boxes_awake(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<raw_boxes>();
        state.ResumeTiming();
        for (int f = 0; f < k_awake_frames; ++f) r->frame();
        benchmark::DoNotOptimize(r->sum);
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = k_awake_frames;
}
BENCHMARK(BM_raw_boxes_awake)->Unit(benchmark::kMillisecond);

constexpr int k_settle_frames = 3600;  // a minute: the piles have gone to sleep
constexpr int k_asleep_frames = 600;

// The boxes a minute after they fell, once more for the frames measured; with the drifter,
// every one of those frames' steps runs (the `steps` counter says how many an iteration).
void engine_boxes_asleep(benchmark::State& state, bool drifter) {
    bench_assets a(boxes_scene(drifter));
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    if (drifter) w.find("Drifter")->body()->set_velocity({1, 0});
    for (int f = 0; f < k_settle_frames; ++f) w.frame(static_cast<float>(k_dt));
    const auto steps = w.physics().steps_run();
    for (auto _ : state)
        for (int f = 0; f < k_asleep_frames; ++f) w.frame(static_cast<float>(k_dt));
    state.counters["frames"] = k_asleep_frames;
    state.counters["moving"] = awake_in(w);
    state.counters["steps"] = static_cast<double>(w.physics().steps_run() - steps) /
                              static_cast<double>(state.iterations());
}

void raw_boxes_asleep(benchmark::State& state, bool drifter) {
    raw_boxes r(drifter);
    for (int f = 0; f < k_settle_frames; ++f) r.frame();
    for (auto _ : state)
        for (int f = 0; f < k_asleep_frames; ++f) r.frame();
    benchmark::DoNotOptimize(r.sum);
    state.counters["frames"] = k_asleep_frames;
    state.counters["awake"] = r.awake();
}

void BM_engine_boxes_asleep(benchmark::State& state) {
    engine_boxes_asleep(state, false);
}
BENCHMARK(BM_engine_boxes_asleep)->Unit(benchmark::kMillisecond);

void BM_raw_boxes_asleep(benchmark::State& state) {
    raw_boxes_asleep(state, false);
}
BENCHMARK(BM_raw_boxes_asleep)->Unit(benchmark::kMillisecond);

void BM_engine_boxes_asleep_stepped(benchmark::State& state) {
    engine_boxes_asleep(state, true);
}
BENCHMARK(BM_engine_boxes_asleep_stepped)->Unit(benchmark::kMillisecond);

void BM_raw_boxes_asleep_stepped(benchmark::State& state) {
    raw_boxes_asleep(state, true);
}
BENCHMARK(BM_raw_boxes_asleep_stepped)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- patrolling enemies

constexpr float k_spacing = 2.5f;  // units between enemies: they never meet
float enemy_x(int i) {
    return static_cast<float>(i) * k_spacing - k_bodies * k_spacing / 2;
}
constexpr float k_span = k_bodies * k_spacing / 2 + 10;

std::string patrol_scene() {
    std::ostringstream s;
    s << R"({"entities": [{"name": "Ground", "colliders": [{"shape": "edge_chain", "points": [[)"
      << -k_span << ", 0], [" << k_span << ", 0]]}]}";
    for (int i = 0; i < k_bodies; ++i)
        s << R"(, {"name": "E)" << i << R"(", "position": [)" << enemy_x(i)
          << R"(, 0.5], "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [1, 1]}],
              "behaviours": [{"type": "patroller"}], "children": [{"name": "Point", "position": [0.5, -0.45]}]})";
    s << "]}";
    return s.str();
}

class nearest_solid : public b2RayCastCallback {
public:
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->IsSensor()) return -1;
        hit = true;
        return fraction;
    }
};

struct raw_patrol {
    b2World world{b2Vec2(0, -10)};
    struct enemy {
        b2Body* body;
        float clock = 0;
        bool left = false;
        bool grounded = false;
    };
    std::vector<enemy> enemies;
    frame_clock clock;
    raw_patrol() {
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2EdgeShape edge;
        edge.SetTwoSided({-k_span, 0}, {k_span, 0});
        ground->CreateFixture(&edge, 0);
        for (int i = 0; i < k_bodies; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.fixedRotation = true;
            d.position.Set(enemy_x(i), 0.5f);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.2f;
            b->CreateFixture(&fd);
            enemies.push_back({b});
        }
    }
    void frame() {
        clock.frame([&] { world.Step(static_cast<float>(k_step), 8, 3); });
        for (enemy& e : enemies) {
            const b2Vec2 p = e.body->GetPosition();
            const b2Vec2 point(p.x + (e.left ? -0.5f : 0.5f), p.y - 0.45f);
            nearest_solid probe;
            world.RayCast(&probe, point, point + b2Vec2(0, -0.6f));
            e.grounded = probe.hit;
            e.clock += static_cast<float>(k_dt);
            if (e.clock >= 1) {
                e.clock -= 1;
                e.left = !e.left;
            }
            const b2Vec2 v = e.body->GetLinearVelocity();
            e.body->SetLinearVelocity({e.left ? -1.0f : 1.0f, v.y});
            e.body->SetAwake(true);
        }
    }
};

constexpr int k_warm_frames = 60;
constexpr int k_patrol_frames = 120;

void BM_engine_patrol(benchmark::State& state) {
    bench_assets a(patrol_scene());
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    for (int f = 0; f < k_warm_frames; ++f) w.frame(static_cast<float>(k_dt));
    for (auto _ : state)
        for (int f = 0; f < k_patrol_frames; ++f) w.frame(static_cast<float>(k_dt));
    int grounded = 0;
    for (entity* e : w.entities())
        if (auto p = e->get<patroller>()) grounded += p->m_grounded;
    state.counters["frames"] = k_patrol_frames;
    state.counters["grounded"] = grounded;
}
BENCHMARK(BM_engine_patrol)->Unit(benchmark::kMillisecond);

void BM_raw_patrol(benchmark::State& state) {
    raw_patrol r;
    for (int f = 0; f < k_warm_frames; ++f) r.frame();
    for (auto _ : state)
        for (int f = 0; f < k_patrol_frames; ++f) r.frame();
    int grounded = 0;
    for (const auto& e : r.enemies) grounded += e.grounded;
    state.counters["frames"] = k_patrol_frames;
    state.counters["grounded"] = grounded;
}
BENCHMARK(BM_raw_patrol)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- kinematic movers

std::string movers_scene() {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < k_bodies; ++i)
        s << (i ? ", " : "") << R"({"name": "M)" << i << R"(", "position": [)" << enemy_x(i)
          << R"(, 5], "body": {"type": "kinematic"}, "colliders": [{"shape": "box", "size": [1, 1]}],
              "behaviours": [{"type": "mover"}]})";
    s << "]}";
    return s.str();
}

// Game code keeps the places and hands them to Box2D before each step, waking each body it
// moves (Box2D skips contacts between two sleeping bodies), as the engine does.
struct raw_movers {
    b2World world{b2Vec2(0, -10)};
    struct mover_state {
        b2Body* body;
        b2Vec2 home, place;
        float clock = 0;
        bool moved = false;
    };
    std::vector<mover_state> movers;
    frame_clock clock;
    raw_movers() {
        for (int i = 0; i < k_bodies; ++i) {
            b2BodyDef d;
            d.type = b2_kinematicBody;
            d.position.Set(enemy_x(i), 5);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b->CreateFixture(&box, 1);
            movers.push_back({b, d.position, d.position});
        }
    }
    void frame() {
        clock.frame([&] {
            for (mover_state& m : movers)
                if (m.moved) {
                    m.moved = false;
                    m.body->SetTransform(m.place, 0);
                    m.body->SetAwake(true);  // or it passes through what it was moved into, asleep
                }
            world.Step(static_cast<float>(k_step), 8, 3);
        });
        for (mover_state& m : movers) {
            m.clock += static_cast<float>(k_dt);
            m.place.Set(m.home.x, m.home.y + 2 * std::sin(m.clock));
            m.moved = true;
        }
    }
};

void BM_engine_movers(benchmark::State& state) {
    bench_assets a(movers_scene());
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    for (int f = 0; f < k_warm_frames; ++f) w.frame(static_cast<float>(k_dt));
    for (auto _ : state)
        for (int f = 0; f < k_patrol_frames; ++f) w.frame(static_cast<float>(k_dt));
    state.counters["frames"] = k_patrol_frames;
}
BENCHMARK(BM_engine_movers)->Unit(benchmark::kMillisecond);

void BM_raw_movers(benchmark::State& state) {
    raw_movers r;
    for (int f = 0; f < k_warm_frames; ++f) r.frame();
    for (auto _ : state)
        for (int f = 0; f < k_patrol_frames; ++f) r.frame();
    state.counters["frames"] = k_patrol_frames;
}
BENCHMARK(BM_raw_movers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kairon::bench
