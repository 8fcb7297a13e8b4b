// The window's cost: each update's time (logic frame, picture and present, no waiting for the
// screen), as wall time and as the process's CPU time, with the median and the 95th
// percentile; the time from opening the session to its first picture shown; the peak memory
// (textures included). Three scenes: a duel of the super campaign with its sheets, backdrop,
// tiles and effects (the boss fights the idle fighter: strikes, fireballs, sparks, shake) and
// a level of the story campaign (its backdrop, tiles, enemies and the fighter's sheet), each at
// 1280x720 and 1920x1080; and 240 falling shape sprites with the full HUD and a banner at
// 1280x720. A scene that logs an error fails its benchmark: what it measured is not the scene
// as it was meant. It needs a display, and measures SDL's software renderer under Xvfb:
//   SDL_RENDER_DRIVER=software xvfb-run -a -s "-screen 0 1920x1080x24" build/kairon_frontend_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "engine/scene_loader.h"
#include "frontend/platform/rwops_source.h"
#include "frontend/session.h"
#include "game/catalogue.h"

namespace {

using namespace kairon;

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the scene's error lines, which the benchmark turns into its failure.
class error_count : public world_observer {
public:
    void on_error(const entity*, std::string_view message) override {
        if (m_count++ == 0) m_first = message;
    }
    int count() const { return m_count; }
    const std::string& first() const { return m_first; }

private:
    int m_count = 0;
    std::string m_first;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void measure(benchmark::State& state, const std::string& assets, const std::string& scene,
             int width, int height) {
    frontend::video_system video;
    if (!video.ok()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const frontend::rwops_source source(assets + "/");
    const auto lib = load_assets(source, game::game_catalogue());
    world w(*lib, game::game_catalogue(), 1);
    error_count errors;
    w.add_observer(&errors);
    frontend::session_options o;
    o.scene = scene;
    o.window_width = width;
    o.window_height = height;
    o.assets = &source;
    o.fixed_steps = true;
    o.vsync = false;
    o.sound = false;
    o.open_url = [](const char*) { return 0; };
    frontend::session s(w, o, std::cerr);
    for (int i = 0; i < 60; ++i) s.update();  // the bodies are falling into the pit

    std::vector<double> wall, cpu, logic, draw;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpu_seconds();
        s.update();
        cpu.push_back((cpu_seconds() - c0) * 1000);
        logic.push_back(s.times().logic_ms);
        draw.push_back(s.times().draw_ms);
        wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    if (errors.count() > 0) {
        state.SkipWithError(("the scene logged " + std::to_string(errors.count()) +
                             " errors, the first: " + errors.first())
                                .c_str());
        return;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["wall_median_ms"] = percentile(wall, 0.5);
    state.counters["wall_p95_ms"] = percentile(wall, 0.95);
    state.counters["cpu_median_ms"] = percentile(cpu, 0.5);
    state.counters["cpu_p95_ms"] = percentile(cpu, 0.95);
    state.counters["logic_median_ms"] = percentile(logic, 0.5);
    state.counters["draw_median_ms"] = percentile(draw, 0.5);
    state.counters["first_frame_ms"] = s.first_frame_ms();
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["live_entities"] = static_cast<double>(w.live_count());
    state.counters["output_w"] = s.window().output_size().x;
    state.counters["output_h"] = s.window().output_size().y;
    state.SetLabel(s.window().renderer_name());
}

void duel_720p(benchmark::State& state) {
    measure(state, KAIRON_SOURCE_ASSETS, "super_tarsk", 1280, 720);
}
void duel_1080p(benchmark::State& state) {
    measure(state, KAIRON_SOURCE_ASSETS, "super_tarsk", 1920, 1080);
}
void story_720p(benchmark::State& state) {
    measure(state, KAIRON_SOURCE_ASSETS, "level_02", 1280, 720);
}
void story_1080p(benchmark::State& state) {
    measure(state, KAIRON_SOURCE_ASSETS, "level_02", 1920, 1080);
}
void busy_shapes_720p(benchmark::State& state) {
    measure(state, std::string(KAIRON_TEST_DATA) + "/assets", "frontend_busy", 1280, 720);
}
BENCHMARK(duel_720p)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(duel_1080p)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(story_720p)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(story_1080p)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(busy_shapes_720p)->Iterations(1200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
