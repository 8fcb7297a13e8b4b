// kairon_soak: an hour (by default) of simulated time in one world, cycling through every
// scene of the build order that has content, under input that keeps the fighter running,
// jumping, striking and firing. It reports memory after the first and the last minute, the
// heap each scene starts with on its first and last visit, and the errors logged, and fails
// when memory grows. scripts/soak builds and runs it.
#include <malloc.h>

#include <CLI/CLI.hpp>
#if defined(__SANITIZE_ADDRESS__)
#define KAIRON_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAIRON_SOAK_ASAN 1
#endif
#endif
#ifdef KAIRON_SOAK_ASAN
// From the sanitizer runtime, whose allocator replaces malloc's (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "engine/world.h"
#include "tests/reliability/support.h"

namespace {

using namespace kairon;

struct memory {
    std::size_t peak_kb = 0;      // VmHWM: the most the process has held
    std::size_t resident_kb = 0;  // VmRSS
    std::size_t heap_bytes = 0;   // allocated and not yet freed
};

memory sample() {
    memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) m.peak_kb = std::stoul(line.substr(6));
        if (line.rfind("VmRSS:", 0) == 0) m.resident_kb = std::stoul(line.substr(6));
    }
#ifdef KAIRON_SOAK_ASAN
    m.heap_bytes = __sanitizer_get_current_allocated_bytes();  // ASan's allocator replaces malloc's
#else
    m.heap_bytes = mallinfo2().uordblks;
#endif
    return m;
}

struct error_count : world_observer {
    std::size_t total = 0;
    std::map<std::string, std::size_t, std::less<>> by_message;
    void on_error(const entity* e, std::string_view message) override {
        ++total;
        const std::string key = (e ? e->name() : std::string("-")) + ": " + std::string(message);
        if (by_message.size() < 1000 || by_message.count(key)) ++by_message[key];
    }
};

std::string mb(std::size_t kb) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(kb) / 1024.0);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Soak: a long simulated run through every scene, watching memory and errors"};
    double seconds = 3600;
    double per_scene = 20;
    double frame_time = 1.0 / 60.0;
    std::uint64_t seed = 1;
    double heap_slack_kb = 256;
    cli.add_option("--seconds", seconds, "Simulated seconds in all")->capture_default_str();
    cli.add_option("--scene-seconds", per_scene, "Simulated seconds per visit to a scene")
        ->capture_default_str();
    cli.add_option("--frame-time", frame_time, "Length of a frame in seconds")
        ->capture_default_str();
    cli.add_option("--seed", seed, "Seed of the random generator")->capture_default_str();
    cli.add_option("--heap-slack", heap_slack_kb, "Kilobytes a scene's starting heap may grow by")
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    if (!(seconds >= 120) || !(per_scene > 0) || !(frame_time > 0 && frame_time <= 0.1)) {
        std::cerr << "kairon_soak: needs --seconds of at least 120, a positive --scene-seconds and "
                     "--frame-time within 0..0.1\n";
        return 2;
    }

    auto& a = testing::assets();
    const auto scenes = testing::scenes_with_content(*a.lib);
    if (scenes.empty()) {
        std::cerr << "kairon_soak: no scene of the build order has entities\n";
        return 2;
    }
    std::cout << "soak: " << seconds << " s of game time, " << per_scene << " s per visit, through "
              << scenes.size() << " scene(s):";
    for (const auto& s : scenes) std::cout << ' ' << s;
    std::cout << '\n';

    world w(*a.lib, a.types, seed);
    error_count errors;
    w.add_observer(&errors);
    // The input comes a minute at a time, just ahead of the frames, as a player's would: hours
    // of events queued up front would be a heap that hides a leak smaller than itself.
    testing::busy_fighter_input input(0);
    double fed_until = 0;

    const auto wall_start = std::chrono::steady_clock::now();
    const auto frames = static_cast<std::uint64_t>(std::llround(seconds / frame_time));
    const auto frames_per_minute = static_cast<std::uint64_t>(std::llround(60 / frame_time));
    const auto frames_per_visit = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::llround(per_scene / frame_time)));
    std::map<std::string, std::pair<std::size_t, std::size_t>>
        heap_at_load;  // first and last visit
    memory first_minute, first_cycle, last_minute_start, end;
    const std::uint64_t cycle = frames_per_visit * scenes.size();
    std::size_t visits = 0, peak_entities = 0;

    w.load_scene_now(scenes[0]);
    for (std::uint64_t i = 0; i < frames; ++i) {
        while (fed_until < seconds && fed_until <= w.time() + 1) {
            fed_until = std::min(fed_until + 60, seconds);
            for (const auto& e : input.until(fed_until)) w.feed().push(e);
        }
        if (i % frames_per_visit == 0) {
            // The scene about to load: measured once the old one is gone and the new one runs.
            const std::string& name = scenes[(i / frames_per_visit) % scenes.size()];
            if (i > 0) w.load_scene(name);
        }
        w.frame(static_cast<float>(frame_time));
        peak_entities = std::max(peak_entities, w.live_count());
        if (i % frames_per_visit == 0) {
            const std::size_t heap = sample().heap_bytes;
            auto [it, fresh] = heap_at_load.try_emplace(w.scene_name(), heap, heap);
            if (!fresh) it->second.second = heap;
            ++visits;
        }
        if (i + 1 == frames_per_minute) first_minute = sample();
        if (i + 1 == cycle) first_cycle = sample();
        if (i + 1 == frames - frames_per_minute) last_minute_start = sample();
    }
    end = sample();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    std::cout << "soak: " << frames << " frames in " << wall << " s of wall time ("
              << static_cast<int>(seconds / wall) << "x real time), " << visits
              << " scene visits, at most " << peak_entities << " entities at once\n";
    std::cout << "soak: peak memory after the first minute " << mb(first_minute.peak_kb)
              << ", after the last minute " << mb(end.peak_kb) << "\n";
    std::cout << "soak: resident after the first minute " << mb(first_minute.resident_kb)
              << ", after the last minute " << mb(end.resident_kb) << "; heap in use "
              << mb(first_minute.heap_bytes / 1024) << " and " << mb(end.heap_bytes / 1024) << "\n";
    bool grew = false;
    for (const auto& [name, heap] : heap_at_load) {
        const long long growth =
            static_cast<long long>(heap.second) - static_cast<long long>(heap.first);
        std::cout << "soak:   " << name << ": heap at load " << heap.first / 1024
                  << " KB first visit, " << heap.second / 1024 << " KB last visit\n";
        if (growth > heap_slack_kb * 1024) grew = true;
    }
    std::cout << "soak: " << errors.total << " error lines, " << errors.by_message.size()
              << " different\n";
    std::size_t shown = 0;
    for (const auto& [message, count] : errors.by_message) {
        if (++shown > 20) break;
        std::cout << "soak:   " << count << " x " << message << '\n';
    }
    // The peak may rise while the first cycle meets each scene for the first time; after it,
    // and within the last minute, it must not. Each scene must start with the heap it first
    // started with (checked above).
    if (cycle < frames && end.peak_kb > first_cycle.peak_kb + 2048) grew = true;
    if (end.peak_kb > last_minute_start.peak_kb + 1024) grew = true;
    std::cout << (grew ? "soak: FAILED: memory grew\n" : "soak: ok: memory did not grow\n");
    return grew ? 1 : 0;
}
