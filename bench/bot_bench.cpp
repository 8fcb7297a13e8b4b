// Bot benchmarks: the headless frame rate of one super-campaign duel played by the bot on one
// core with no trace, and how `kairon balance` scales from one core to all of them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/balance.h"
#include "bot/balance.h"
#include "bot/match.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace {
using namespace kairon;

const asset_library& assets() {
    static const std::unique_ptr<asset_library> lib =
        load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue());
    return *lib;
}

// One whole duel per iteration, from loading the scene to the next scene's load.
void BM_duel_frames(benchmark::State& state, const char* scene) {
    const asset_library& lib = assets();
    bot::run_options o;
    o.seconds = 120;
    std::uint64_t frames = 0, won = 0, runs = 0;
    for (auto _ : state) {
        o.seed = runs++ % 16 + 1;
        const bot::run_result r = bot::play_scene(lib, game::game_catalogue(), scene, o);
        frames += r.frames;
        won += r.end == bot::run_end::won;
        benchmark::DoNotOptimize(r);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["won"] =
        benchmark::Counter(static_cast<double>(won) / static_cast<double>(runs));
}
BENCHMARK_CAPTURE(BM_duel_frames, super_tarsk, "super_tarsk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_duel_frames, super_gundar, "super_gundar")->Unit(benchmark::kMillisecond);

// Processor time of this process and of the children it has waited for, in seconds.
double cpu_seconds() {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(who, &u);
        total += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                 1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
    }
    return total;
}

// Every campaign scene, four seeds each, on `threads` cores (0: every core); `cpu_s` is the
// processor time of one whole report, summed over every core that worked on it.
void BM_balance(benchmark::State& state) {
    bot::balance_settings s;
    s.scenes = app::campaign_scenes(assets().project);
    s.runs = 4;
    s.seconds = 120;
    s.threads = static_cast<unsigned>(state.range(0));
    std::size_t runs = 0;
    const double cpu_before = cpu_seconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bot::measure(assets(), game::game_catalogue(), s));
        runs += s.scenes.size() * static_cast<std::size_t>(s.runs);
    }
    state.counters["cpu_s"] =
        (cpu_seconds() - cpu_before) / static_cast<double>(state.iterations());
    state.counters["threads"] = s.threads ? s.threads : bot::available_cores();
    state.counters["runs_per_second"] =
        benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_balance)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
