// Engine benchmarks beside their baselines: delayed calls (narrow and spread delays, at 100,000
// pending, against the same frames with nothing scheduled), removing one entity while 100,000
// calls wait (against the same frame with no removal), and loading and tearing down scenes of
// 200 to 20,000 entities (against parsing the same file, and against Box2D dropping the same
// bodies).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "bench_support.h"

namespace kairon::bench {
namespace {

// ---------------------------------------------------------------- delayed calls

// Schedule and fire 100,000 delayed calls of delays within 1 s; reported per call. Scene data
// and the demo name the method (`by_name`), game code gives its member pointer.
void delayed_calls(benchmark::State& state, bool by_name) {
    bench_assets a(R"({"entities": [{"name": "W", "behaviours": [{"type": "worker"}]}]})");
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    behaviour& b = *w.entities().front()->behaviours().front();
    constexpr int k_calls = 100000;
    for (auto _ : state) {
        for (int i = 0; i < k_calls; ++i) {
            const float delay = 0.001f * static_cast<float>(i % 997);
            if (by_name)
                b.call_later("Tick", delay);
            else
                b.call_later(&worker::Tick, delay);
        }
        while (w.pending_calls() > 0) w.frame(0.5f);
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * k_calls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_delayed_calls(benchmark::State& state) {
    delayed_calls(state, true);
}
void BM_delayed_calls_by_member(benchmark::State& state) {
    delayed_calls(state, false);
}
BENCHMARK(BM_delayed_calls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_delayed_calls_by_member)->Unit(benchmark::kMillisecond);

// Mixes of delays: 0: within 1 s; 1: spread over 0..600 s; 2: a third at 0 s, a third within
// 10 s, a third over 0..600 s.
float delay_of(int mix, lcg& r, int i) {
    switch (mix) {
        case 0:
            return r.uniform(0, 1);
        case 1:
            return r.uniform(0, 600);
        default:
            return i % 3 == 0 ? 0.0f : i % 3 == 1 ? r.uniform(0, 10) : r.uniform(0, 600);
    }
}

constexpr int k_mix_calls = 100000;
constexpr int k_standing = 100000;  // calls that wait all along, far in the future
constexpr float k_mix_frame = 1;    // seconds: 600 frames cover the longest delay
constexpr int k_mix_frames = 601;

const std::string k_two_workers =
    R"({"entities": [{"name": "W", "behaviours": [{"type": "worker"}]}, {"name": "Far", "behaviours": [{"type": "worker"}]}]})";

// 100,000 calls of a mix, scheduled on top of 100,000 that stay pending, then the frames that
// fire them all; reported per call fired. `with_calls` off: the same frames, nothing fired.
void delayed_mix(benchmark::State& state, bool with_calls) {
    const int mix = static_cast<int>(state.range(0));
    bench_assets a(k_two_workers, 0.1f);
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    behaviour& b = *w.entities()[0]->behaviours().front();
    behaviour& far = *w.entities()[1]->behaviours().front();
    lcg r;
    for (int i = 0; i < k_standing; ++i) far.call_later("Tick", 1e6f + static_cast<float>(i));
    for (auto _ : state) {
        if (with_calls)
            for (int i = 0; i < k_mix_calls; ++i) b.call_later("Tick", delay_of(mix, r, i));
        for (int f = 0; f < k_mix_frames; ++f) w.frame(k_mix_frame);
    }
    if (with_calls && w.pending_calls() != k_standing) state.SkipWithError("calls left over");
    state.counters["pending"] = static_cast<double>(w.pending_calls());
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * k_mix_calls,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_delayed_calls_mix(benchmark::State& state) {
    delayed_mix(state, true);
}
void BM_frames_without_calls(benchmark::State& state) {
    delayed_mix(state, false);
}
BENCHMARK(BM_delayed_calls_mix)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_frames_without_calls)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame in which one entity with 50 calls of its own goes, while 100,000 calls wait on 2,000
// entities; against the same frame with no removal. Between timed frames (untimed, on both
// sides alike), the removing side puts a holder with 50 calls of its own in place of the one
// that went, so that every timed frame of either side starts from 2,000 holders and 100,000
// calls: the two differ by the removal alone.
constexpr int k_holders = 2000;
constexpr int k_calls_each = 50;

void removal_frame(benchmark::State& state, bool remove) {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < k_holders; ++i)
        s << (i ? ", " : "") << R"({"name": "H)" << i
          << R"(", "behaviours": [{"type": "worker"}]})";
    s << "]}";
    bench_assets a(s.str());
    const auto holder = parse_template(R"({"name": "H", "behaviours": [{"type": "worker"}]})",
                                       "holder.json", "holder", *a.lib, bench_catalogue());
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    lcg r;
    const auto schedule = [&](entity& e) {
        for (int i = 0; i < k_calls_each; ++i)
            e.behaviours().front()->call_later("Tick", r.uniform(600, 1200));
    };
    std::vector<ref<entity>> holders;
    for (entity* e : w.entities()) {
        holders.push_back(e->handle());
        schedule(*e);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (remove) w.destroy(*holders[next]);
        w.frame(1.0f / 60);
        state.PauseTiming();
        if (remove) {
            holders[next] = w.instantiate(*holder, {0, 0, 0}, {0, 0, 0});
            schedule(*holders[next]);
            w.frame(1.0f / 60);  // its start, outside the measure
        } else {
            w.frame(1.0f / 60);
        }
        next = (next + 1) % holders.size();
        state.ResumeTiming();
    }
    if (w.pending_calls() != static_cast<std::size_t>(k_holders * k_calls_each))
        state.SkipWithError("the pending calls were not kept at 100,000");
    state.counters["pending"] = static_cast<double>(w.pending_calls());
}
void BM_frame_removing_one_of_100k_pending(benchmark::State& state) {
    removal_frame(state, true);
}
void BM_frame_with_100k_pending(benchmark::State& state) {
    removal_frame(state, false);
}
BENCHMARK(BM_frame_removing_one_of_100k_pending)
    ->Iterations(k_holders)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_frame_with_100k_pending)->Iterations(k_holders)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- transforms

// 1,000 entities three levels deep (a turned root, a child, a grandchild), whose world places
// are read ten times a frame between moves of the roots, as game code reads a muzzle or a
// probe; against reading the roots' own local places, which need no working out.
std::string chains_scene() {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < 1000; ++i)
        s << (i ? ", " : "") << R"({"name": "R)" << i << R"(", "position": [)" << i
          << R"(, 1], "rotation": [0, 180, 0], "children": [{"name": "C", "position": [0.5, 0],
          "rotation": [0, 0, 30], "children": [{"name": "G", "position": [0.25, 0.1]}]}]})";
    s << "]}";
    return s.str();
}

void transform_reads(benchmark::State& state, bool world_places) {
    bench_assets a(chains_scene());
    world w(*a.lib, bench_catalogue());
    w.load_scene_now("s");
    std::vector<entity*> roots, tips;
    for (entity* e : w.entities())
        if (!e->parent()) {
            roots.push_back(e);
            tips.push_back(e->children().front()->children().front());
        }
    float sum = 0, step = 0;
    for (auto _ : state) {
        step += 0.01f;
        for (entity* r : roots) r->set_local_position({r->local_position().x, 1 + step, 0});
        for (int k = 0; k < 10; ++k)
            for (std::size_t i = 0; i < roots.size(); ++i) {
                const vec3 p = world_places ? tips[i]->position() : roots[i]->local_position();
                sum += p.x + p.y;
            }
    }
    benchmark::DoNotOptimize(sum);
}
void BM_world_position_reads(benchmark::State& state) {
    transform_reads(state, true);
}
void BM_local_position_reads(benchmark::State& state) {
    transform_reads(state, false);
}
BENCHMARK(BM_world_position_reads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_local_position_reads)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- loading and teardown

// Load a 200-entity scene from its file: read, parse, check, create.
void BM_load_scene_200(benchmark::State& state) {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < 200; ++i) {
        s << (i ? ", " : "") << R"({"name": "E)" << i << R"(", "position": [)" << i
          << R"(, 2], "body": {"type": "dynamic"},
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

// N entities (about the size of the game's own, 170 characters), each with a behaviour whose
// field names the entity before it by path; every fifth is a body with a collider (the world
// holds at most 4,096 bodies), the others have a sprite.
std::string sized_scene(int n) {
    std::ostringstream s;
    s << R"({"entities": [)";
    for (int i = 0; i < n; ++i) {
        s << (i ? ", " : "") << R"({"name": "E)" << i << R"(", "position": [)" << i % 100 << ", "
          << i / 100 << "], "
          << (i % 5 == 0
                  ? R"("body": {"type": "dynamic"}, "colliders": [{"shape": "box", "size": [0.5, 0.5]}])"
                  : R"("sprite": {"shape": "box", "size": [0.5, 0.5], "colour": "#80c0ff"})")
          << R"(, "behaviours": [{"type": "worker", "fields": {"target": "E)" << (i + n - 1) % n
          << R"("}}]})";
    }
    s << "]}";
    return s.str();
}

void per_entity(benchmark::State& state, int n) {
    state.counters["per_entity"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Read, parse, check and create a scene of N entities.
void BM_load_entities(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench_assets a(sized_scene(n));
    const std::string file = (a.dir / "scenes" / "s.json").string();
    for (auto _ : state) {
        auto scene = load_scene_file(file, *a.lib, bench_catalogue());
        auto w = std::make_unique<world>(*a.lib, bench_catalogue());
        w->load_scene_now(*scene, 0);
        benchmark::DoNotOptimize(w->entities().size());
        state.PauseTiming();
        w.reset();
        scene.reset();
        state.ResumeTiming();
    }
    per_entity(state, n);
}
BENCHMARK(BM_load_entities)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The floor of every load: parsing the same file's text.
void BM_parse_json_only(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string text = sized_scene(n);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    per_entity(state, n);
}
BENCHMARK(BM_parse_json_only)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Tear down a world of N entities that has run a frame.
void BM_teardown_entities(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    bench_assets a(sized_scene(n));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<world>(*a.lib, bench_catalogue());
        w->load_scene_now("s");
        w->frame(1.0f / 60);
        state.ResumeTiming();
        w.reset();
    }
    per_entity(state, n);
}
BENCHMARK(BM_teardown_entities)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Raw Box2D dropping a world of the same bodies (every fifth of N) after one step.
void BM_raw_box2d_teardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, -10));
        for (int i = 0; i < n; i += 5) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.fixedRotation = true;
            d.position.Set(static_cast<float>(i % 100), static_cast<float>(i / 100));
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.25f);
            world->CreateBody(&d)->CreateFixture(&box, 1);
        }
        world->Step(0.02f, 8, 3);
        state.ResumeTiming();
        world.reset();
    }
    per_entity(state, n);
}
BENCHMARK(BM_raw_box2d_teardown)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kairon::bench

BENCHMARK_MAIN();
