// A big scene of the game's own: 4,000 patrolling enemies (`enemy_wendak`, 3 units apart on
// one long floor), taken apart into what `kairon sim --scene-file` does with it: reading the
// file (parse and check, with the templates it names already read), creating the world's
// entities, the first frame, and the teardown of the world and of the scene. Each part is
// timed alone, the others outside the measure, so that a profile of one points at it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/asset_source.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "game/catalogue.h"

namespace {
using namespace kairon;

constexpr int k_enemies = 4000;

std::string patrol_text(int n) {
    std::ostringstream s;
    s << R"({"entities": [{"name": "Ground", "layer": "Platform", "position": [)" << 1.5 * n
      << R"(, -0.5], "colliders": [{"shape": "box", "size": [)" << 3 * n + 10 << R"(, 1]}]})";
    for (int i = 0; i < n; ++i)
        s << R"(, {"template": "enemy_wendak", "name": "Wendak)" << i << R"(", "position": [)"
          << 3 * i << ", 0.8]}";
    s << "]}";
    return s.str();
}

// The game's project with the scene file beside it; the templates are read once, up front, so
// that every timed read of the scene does the same work.
struct big_scene {
    file_source source{KAIRON_SOURCE_ASSETS};
    std::unique_ptr<asset_library> lib;
    std::string file;

    explicit big_scene(int n) {
        lib = load_assets_on_demand(source, game::game_catalogue(), {});
        file = (std::filesystem::temp_directory_path() /
                ("kairon_bench_patrol_" + std::to_string(::getpid()) + ".json"))
                   .string();
        std::ofstream(file) << patrol_text(n);
        read();  // reads the templates into the library
    }
    ~big_scene() { std::filesystem::remove(file); }
    big_scene(const big_scene&) = delete;
    big_scene& operator=(const big_scene&) = delete;

    std::unique_ptr<scene_desc> read() const {
        return load_scene_file(file, *lib, game::game_catalogue(), &source);
    }
};

void BM_big_scene_read(benchmark::State& state) {
    big_scene b(k_enemies);
    for (auto _ : state) {
        auto s = b.read();
        benchmark::DoNotOptimize(s->entities.size());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_big_scene_read)->Unit(benchmark::kMillisecond);

void BM_big_scene_create(benchmark::State& state) {
    big_scene b(k_enemies);
    const auto s = b.read();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<world>(*b.lib, game::game_catalogue());
        state.ResumeTiming();
        w->load_scene_now(*s, -1);
        benchmark::DoNotOptimize(w->live_count());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_big_scene_create)->Unit(benchmark::kMillisecond);

void BM_big_scene_first_frame(benchmark::State& state) {
    big_scene b(k_enemies);
    const auto s = b.read();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<world>(*b.lib, game::game_catalogue());
        w->load_scene_now(*s, -1);
        state.ResumeTiming();
        w->frame(1.0f / 60);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_big_scene_first_frame)->Unit(benchmark::kMillisecond);

// The world, then the scene it was made from, as the program's end drops them.
void BM_big_scene_teardown(benchmark::State& state) {
    big_scene b(k_enemies);
    for (auto _ : state) {
        state.PauseTiming();
        auto s = b.read();
        auto w = std::make_unique<world>(*b.lib, game::game_catalogue());
        w->load_scene_now(*s, -1);
        w->frame(1.0f / 60);
        state.ResumeTiming();
        w.reset();
        s.reset();
    }
}
BENCHMARK(BM_big_scene_teardown)->Unit(benchmark::kMillisecond);

}  // namespace
