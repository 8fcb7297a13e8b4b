// Engine benchmarks: a busy physics scene against raw Box2D, the delayed-call queue, and
// loading a scene from its file.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/catalogue.h"
#include "engine/scene_loader.h"
#include "engine/world.h"

namespace {
using namespace kairon;

// A behaviour whose frame step does a little work, as game behaviours do.
class worker : public behaviour {
public:
    float speed = 1;
    static void describe(type_builder<worker>& t) { t.field("speed", &worker::speed).method("Tick", &worker::Tick); }
    void on_frame() override {
        const vec3 p = self().position();
        m_sum += p.x * speed + p.y;
        if (p.y < -50) m_sum = 0;
    }
    void Tick() { ++m_ticks; }
    float m_sum = 0;
    int m_ticks = 0;
};

const catalogue& bench_catalogue() {
    static const catalogue c = [] {
        catalogue t;
        t.add<worker>("worker");
        return t;
    }();
    return c;
}

struct bench_assets {
    std::filesystem::path dir;
    std::unique_ptr<asset_library> lib;
    explicit bench_assets(const std::string& scene_json) {
        dir = std::filesystem::temp_directory_path() / ("kairon-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        std::ofstream(dir / "project.json") << R"({"layers": ["Default"], "physics": {"step": 0.02, "gravity": [0, -10]},
            "build_order": ["s"], "entry_scene": "s"})";
        std::ofstream(dir / "scenes" / "s.json") << scene_json;
        lib = load_assets(dir.string(), bench_catalogue());
    }
    ~bench_assets() { std::filesystem::remove_all(dir); }
};

constexpr int k_bodies = 1000;
vec2 body_place(int i) { return {static_cast<float>(i % 50) * 1.5f - 37.0f, 1.0f + static_cast<float>(i / 50) * 1.2f}; }

std::string busy_scene() {
    std::ostringstream s;
    s << R"({"entities": [{"name": "Ground", "colliders": [{"shape": "edge_chain", "points": [[-60, 0], [60, 0]]}]})";
    for (int i = 0; i < k_bodies; ++i) {
        const vec2 p = body_place(i);
        s << R"(, {"name": "B)" << i << R"(", "position": [)" << p.x << ", " << p.y
          << R"(], "body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [1, 1]}], "behaviours": [{"type": "worker"}]})";
    }
    s << "]}";
    return s.str();
}

constexpr int k_frames = 1000;
constexpr float k_dt = 1.0f / 60.0f;

void BM_engine_busy_scene(benchmark::State& state) {
    bench_assets a(busy_scene());
    for (auto _ : state) {
        world w(*a.lib, bench_catalogue());
        w.load_scene_now("s");
        for (int f = 0; f < k_frames; ++f) w.frame(k_dt);
        benchmark::DoNotOptimize(w.entities().size());
    }
}
BENCHMARK(BM_engine_busy_scene)->Unit(benchmark::kMillisecond);

// The same bodies and steps, straight on Box2D.
void BM_raw_box2d_same_bodies(benchmark::State& state) {
    const int steps = static_cast<int>((k_frames - 1) * k_dt / 0.02f) + 1;
    for (auto _ : state) {
        b2World world(b2Vec2(0, -10));
        b2BodyDef gd;
        b2Body* ground = world.CreateBody(&gd);
        b2EdgeShape edge;
        edge.SetTwoSided({-60, 0}, {60, 0});
        ground->CreateFixture(&edge, 0);
        for (int i = 0; i < k_bodies; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.fixedRotation = true;
            const vec2 p = body_place(i);
            d.position.Set(p.x, p.y);
            b2Body* b = world.CreateBody(&d);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.2f;
            b->CreateFixture(&fd);
        }
        for (int s = 0; s < steps; ++s) world.Step(0.02f, 8, 3);
        benchmark::DoNotOptimize(world.GetBodyCount());
    }
}
BENCHMARK(BM_raw_box2d_same_bodies)->Unit(benchmark::kMillisecond);

// Schedule and fire 100,000 delayed calls; reported per call.
void BM_delayed_calls(benchmark::State& state) {
    bench_assets a(R"({"entities": [{"name": "W", "behaviours": [{"type": "worker"}]}]})");
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    behaviour& b = *w.entities().front()->behaviours().front();
    constexpr int k_calls = 100000;
    for (auto _ : state) {
        for (int i = 0; i < k_calls; ++i) b.call_later("Tick", 0.001f * static_cast<float>(i % 997));
        while (w.pending_calls() > 0) w.frame(0.5f);
    }
    state.SetItemsProcessed(state.iterations() * k_calls);
    state.counters["ns_per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * k_calls,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_delayed_calls)->Unit(benchmark::kMillisecond);

// Load a 200-entity scene from its file: read, parse, check, create.
void BM_load_scene_200(benchmark::State& state) {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < 200; ++i) {
        s << (i ? ", " : "") << R"({"name": "E)" << i << R"(", "position": [)" << i << R"(, 2], "body": {"type": "dynamic"},
          "colliders": [{"shape": "box", "size": [1, 1]}], "behaviours": [{"type": "worker", "fields": {"speed": 2}}],
          "children": [{"name": "Point", "position": [0.5, -1]}]})";
    }
    s << "]}";
    bench_assets a(s.str());
    const std::string file = (a.dir / "scenes" / "s.json").string();
    for (auto _ : state) {
        auto scene = load_scene_file(file, *a.lib, bench_catalogue());
        auto w = std::make_unique<world>(*a.lib, bench_catalogue());
        w->load_scene_now(*scene, 0);
        benchmark::DoNotOptimize(w->entities().size());
        state.PauseTiming();  // tearing the scene down is not part of loading it
        w.reset();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_load_scene_200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
