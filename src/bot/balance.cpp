#include "bot/balance.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace kairon::bot {

std::optional<double> median(std::vector<double> v) {
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

scene_report summarise(const std::string& scene, const std::vector<run_result>& runs) {
    scene_report s;
    s.scene = scene;
    s.runs = static_cast<int>(runs.size());
    std::vector<double> clear, health;
    for (const run_result& r : runs) {
        switch (r.end) {
            case run_end::won:
                ++s.wins;
                clear.push_back(r.seconds);
                health.push_back(r.health);
                break;
            case run_end::died:
                ++s.deaths;
                ++s.causes[r.cause];
                break;
            case run_end::timed_out: ++s.timeouts; break;
            case run_end::no_fighter: s.playable = false; break;
        }
        if (r.health_max > 0) s.health_max = r.health_max;
    }
    s.median_clear = median(clear);
    s.median_health = median(health);
    return s;
}

unsigned available_cores() {
#ifdef __linux__
    // The cores this process may run on (taskset, a container's cpuset), not all the machine's.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

balance_report measure(const asset_library& assets, const catalogue& types, const balance_settings& s) {
    const std::size_t per_scene = static_cast<std::size_t>(std::max(0, s.runs));
    const std::size_t total = s.scenes.size() * per_scene;
    std::vector<run_result> results(total);

    unsigned threads = s.threads ? s.threads : available_cores();
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, total)));

    // Each worker takes the next run; results land in their own slot, so order is by seed.
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_lock;
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < total;) {
            try {
                run_options o;
                o.seconds = s.seconds;
                o.frame_time = s.frame_time;
                o.seed = i % per_scene + 1;
                results[i] = play_scene(assets, types, s.scenes[i / per_scene], o);
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failure_lock);
                if (!failure) failure = std::current_exception();
                next = total;  // no point going on
            }
        }
    };
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        pool.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
    }
    if (failure) std::rethrow_exception(failure);

    balance_report r;
    r.runs = s.runs;
    r.seconds = s.seconds;
    r.threads = threads;
    for (std::size_t k = 0; k < s.scenes.size(); ++k) {
        const auto from = results.begin() + static_cast<std::ptrdiff_t>(k * per_scene);
        r.scenes.push_back(summarise(s.scenes[k], std::vector<run_result>(from, from + static_cast<std::ptrdiff_t>(per_scene))));
    }
    return r;
}

namespace {
std::string fixed(std::optional<double> v, int decimals, const char* unit = "") {
    if (!v) return "-";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f%s", decimals, *v, unit);
    return buf;
}

std::string causes_text(const scene_report& s) {
    if (!s.playable) return "no fighter in this scene";
    std::string out;
    for (const auto& [why, n] : s.causes) out += (out.empty() ? "" : ", ") + why + " " + std::to_string(n);
    return out.empty() ? "-" : out;
}

void pad(std::ostream& out, const std::string& text, std::size_t width, bool right) {
    const std::size_t fill = text.size() < width ? width - text.size() : 0;
    if (right) out << std::string(fill, ' ') << text;
    else out << text << std::string(fill, ' ');
}
}  // namespace

void write_table(const balance_report& r, std::ostream& out) {
    const std::vector<std::string> head{"scene", "runs", "wins", "clear (median)", "health left (median)", "deaths",
                                        "timeouts", "causes of death"};
    std::vector<std::vector<std::string>> rows;
    for (const scene_report& s : r.scenes) {
        std::string health = fixed(s.median_health, 0);
        if (s.median_health && s.health_max && *s.health_max > 0)
            health += " / " + fixed(s.health_max, 0) + " (" + fixed(100 * *s.median_health / *s.health_max, 0) + "%)";
        rows.push_back({s.scene, std::to_string(s.runs), std::to_string(s.wins), fixed(s.median_clear, 1, " s"), health,
                        std::to_string(s.deaths), std::to_string(s.timeouts), causes_text(s)});
    }
    std::vector<std::size_t> width(head.size());
    for (std::size_t c = 0; c < head.size(); ++c) {
        width[c] = head[c].size();
        for (const auto& row : rows) width[c] = std::max(width[c], row[c].size());
    }
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) out << "  ";
            if (c + 1 == cells.size()) out << cells[c];
            else pad(out, cells[c], width[c], c > 0);
        }
        out << '\n';
    };
    line(head);
    for (const auto& row : rows) line(row);
}

void write_json(const balance_report& r, std::ostream& out) {
    using nlohmann::json;
    json scenes = json::array();
    // Game time adds up frames of float length: milliseconds are all it holds.
    auto opt = [](std::optional<double> v) { return v ? json(std::round(*v * 1000) / 1000) : json(nullptr); };
    for (const scene_report& s : r.scenes) {
        json causes = json::object();
        for (const auto& [why, n] : s.causes) causes[why] = n;
        scenes.push_back({{"scene", s.scene},
                          {"playable", s.playable},
                          {"runs", s.runs},
                          {"wins", s.wins},
                          {"deaths", s.deaths},
                          {"timeouts", s.timeouts},
                          {"median_clear_seconds", opt(s.median_clear)},
                          {"median_health_left", opt(s.median_health)},
                          {"health_max", opt(s.health_max)},
                          {"causes", causes}});
    }
    const json doc{{"runs", r.runs}, {"seconds", r.seconds}, {"scenes", scenes}};
    out << doc.dump(2) << '\n';
}

}  // namespace kairon::bot
