/*
 * Plays every scene with every seed, sums the runs up by scene and writes the sums as a table or
 * JSON. measure() numbers the runs scene by scene and play_run() turns a number back into a scene
 * and a seed, so one shared counter is enough to hand out the work. A single worker plays in
 * place; several are forked processes on Unix, reporting through pipes, and threads elsewhere.
 * Each result goes into the slot of its own number, so summarise() gets the runs in seed order
 * whichever worker finished first.
 */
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
#if defined(__unix__)
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#endif

namespace kairon::bot {

// Takes its own copy because it sorts. For 4, 1, 3, 2 the middle pair is 2 and 3, giving 2.5; for
// three values it is the one at index 1.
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
                // Only wins feed the medians, so a scene without a win has none.
                clear.push_back(r.seconds);
                health.push_back(r.health);
                break;
            case run_end::died:
                ++s.deaths;
                ++s.causes[r.cause];
                break;
            case run_end::timed_out:
                ++s.timeouts;
                break;
            case run_end::no_fighter:
                // One such run marks the whole scene unplayable, and it counts as neither win,
                // death nor timeout.
                s.playable = false;
                break;
        }
        // The last run with a positive maximum decides; with no such run the value stays empty.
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
    // If the call fails or the set is empty, the count below is used instead.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // hardware_concurrency() may return 0 when it cannot tell, so at least one core is reported.
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Plays run i of the settings (scene i / runs, seed i % runs + 1).
run_result play_run(const asset_library& assets, const catalogue& types, const balance_settings& s,
                    std::size_t i) {
    const std::size_t per_scene = static_cast<std::size_t>(s.runs);
    run_options o;
    o.seconds = s.seconds;
    o.frame_time = s.frame_time;
    // With 8 runs a scene, run 19 is scene 19 / 8 = 2 with seed 19 % 8 + 1 = 4. A run number
    // exists only when the count is above zero, so the division holds.
    o.seed = i % per_scene + 1;
    return play_scene(assets, types, s.scenes[i / per_scene], o);
}

#if defined(__unix__)
// Runs go to worker processes rather than threads. Box2D 2.4.1 keeps statistics counters
// (b2_gjkCalls, b2_toiCalls, ...) as globals that sit together and that every world writes at
// every distance and time-of-impact query: threads would all write one cache line, and spend
// much of their time passing it around. A process has its own copy. Workers take the next
// run from a counter they share, and send each result back through a pipe of their own.

void put_bytes(std::string& out, const void* p, std::size_t n) {
    out.append(static_cast<const char*>(p), n);
}
// Copies the value's raw bytes, so it suits only trivially copyable types. Both ends are the same
// program, so layout and byte order agree.
template <class T>
void put(std::string& out, const T& v) {
    put_bytes(out, &v, sizeof v);
}
// Chosen over the template for strings, whose own bytes would hold pointers. The length goes first
// so that the reader knows where the text ends.
void put(std::string& out, const std::string& v) {
    put(out, static_cast<std::uint32_t>(v.size()));
    out += v;
}

// Takes values back in the order put() wrote them; nothing in the bytes names a field or its type.
// It keeps a reference, so the string must outlive it.
class reader {
public:
    explicit reader(const std::string& in) : m_in(in) {}
    bool done() const { return m_at >= m_in.size(); }
    template <class T>
    void get(T& v) {
        need(sizeof v);
        std::memcpy(&v, m_in.data() + m_at, sizeof v);
        m_at += sizeof v;
    }
    void get(std::string& v) {
        std::uint32_t n = 0;
        get(n);
        need(n);
        v.assign(m_in, m_at, n);
        m_at += n;
    }

private:
    void need(std::size_t n) const {
        // Compared by subtraction, as m_at never passes the size, whereas m_at + n could wrap
        // round for a huge n.
        if (m_in.size() - m_at < n)
            throw std::runtime_error("a balance worker's report was cut short");
    }
    const std::string& m_in;
    std::size_t m_at = 0;
};

// The first byte of each message, telling which fields follow.
constexpr std::uint8_t k_result = 1, k_failure = 2;

// A pipe may take only part of the bytes, so it goes on from where the last write stopped. A write
// broken off by a signal is tried again; any other failure returns false.
bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One worker: waits at the gate until every worker is made, runs until the counter passes the
// last run, then leaves without running the parent's exit handlers.
[[noreturn]] void worker(const asset_library& assets, const catalogue& types,
                         const balance_settings& s, std::size_t total,
                         std::atomic<std::size_t>& next, int gate, int out) {
    char c;
    // No byte is ever sent: the read returns 0 once all copies of the gate's write end are closed.
    // Only a signal makes the loop go round.
    while (::read(gate, &c, 1) < 0 && errno == EINTR) {
    }
    ::close(gate);
    int status = 0;
    // fetch_add gives each number to one worker only. Each worker takes one number too many before
    // it leaves, so the counter ends beyond total.
    for (std::size_t i; (i = next.fetch_add(1)) < total;) {
        std::string msg;
        try {
            const run_result r = play_run(assets, types, s, i);
            // The fields and their widths must match the reads at the end of
            // measure_in_processes().
            put(msg, k_result);
            put(msg, static_cast<std::uint64_t>(i));
            put(msg, static_cast<std::int32_t>(r.end));
            put(msg, r.seconds);
            put(msg, r.health);
            put(msg, r.health_max);
            put(msg, r.cause);
            put(msg, r.next_scene);
            put(msg, r.frames);
        } catch (const std::exception& e) {
            // Drops any fields already put, so that the message starts with the failure tag.
            msg.clear();
            put(msg, k_failure);
            put(msg, std::string(e.what()));
            next = total;  // no point going on
            status = 1;
        }
        if (!write_all(out, msg)) status = 1;
        if (status) break;
    }
    ::close(out);
    ::_exit(status);
}

void measure_in_processes(const asset_library& assets, const catalogue& types,
                          const balance_settings& s, unsigned workers,
                          std::vector<run_result>& results) {
    const std::size_t total = results.size();
    // Shared, so that the forked workers count on the same memory. With ordinary memory each would
    // get its own copy of the counter and play every run.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::size_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        throw std::runtime_error(std::string("balance: no shared memory: ") + std::strerror(errno));
    // Built in place in the mapping, so it is destroyed by hand before the mapping is released.
    auto* next = new (shared) std::atomic<std::size_t>(0);
    // The workers start together once the last is made (the gate's end of file, when the
    // parent closes its side): a worker that started at once would take a core from the
    // parent while it is still making the others, and the last would start many
    // milliseconds late.
    int gate[2];
    if (::pipe(gate) != 0) {
        next->~atomic();
        ::munmap(shared, sizeof(std::atomic<std::size_t>));
        throw std::runtime_error(std::string("balance: no pipe: ") + std::strerror(errno));
    }
    std::vector<pid_t> pids;
    std::vector<pollfd> pipes;
    std::vector<std::string> received;
    // Kept until the workers have been read out and waited for, and thrown only then; throwing at
    // once would leave them behind.
    std::string failure;
    for (unsigned w = 0; w < workers; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            failure = std::string("balance: no pipe: ") + std::strerror(errno);
            break;
        }
        // The child starts with a copy of the parent's memory, so the assets and settings need no
        // loading or sending.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::close(gate[1]);
            // The child has inherited the read ends of the workers made before it and has no use
            // for them.
            for (const pollfd& p : pipes) ::close(p.fd);
            worker(assets, types, s, total, *next, gate[0], fds[1]);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork. A copy left in the parent or a
        // later worker would hold back the end of file that marks this worker as finished.
        if (pid < 0) {
            ::close(fds[0]);
            failure = std::string("balance: no worker process: ") + std::strerror(errno);
            break;
        }
        pids.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
        received.emplace_back();
    }
    // Set before the gate opens, so the workers already made wake to a spent counter and leave
    // without playing.
    if (!failure.empty()) *next = total;
    ::close(gate[1]);
    ::close(gate[0]);
    // Read every pipe as it fills, so that no worker waits on a full one.
    std::size_t open = pipes.size();
    char buf[65536];
    while (open > 0) {
        if (::poll(pipes.data(), pipes.size(), -1) < 0) {
            if (errno == EINTR) continue;
            failure = std::string("balance: ") + std::strerror(errno);
            break;
        }
        for (std::size_t k = 0; k < pipes.size(); ++k) {
            // A closed pipe has fd -1, which poll() skips. A hang-up is read like data, because
            // bytes may still be waiting in the pipe; the end shows as a read of 0.
            if (pipes[k].fd < 0 || !(pipes[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(pipes[k].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                received[k].append(buf, static_cast<std::size_t>(n));
                continue;
            }
            ::close(pipes[k].fd);
            pipes[k].fd = -1;
            --open;
        }
    }
    // Pipes are still open here only if poll() failed. They are closed before the wait, as a
    // worker stuck on a full pipe would otherwise never end and waitpid() would never return.
    for (pollfd& p : pipes)
        if (p.fd >= 0) ::close(p.fd);
    bool crashed = false;
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Only an end by signal counts. A worker that exits with status 1 has sent its failure or
        // left a run unreported, and both are caught below.
        crashed = crashed || !WIFEXITED(status);
    }
    next->~atomic();
    ::munmap(shared, sizeof(std::atomic<std::size_t>));

    // Marks the runs reported, since an untouched slot in results looks like any default result.
    std::vector<bool> seen(total, false);
    for (const std::string& bytes : received) {
        reader in(bytes);
        while (!in.done()) {
            std::uint8_t kind = 0;
            in.get(kind);
            if (kind == k_failure) {
                std::string what;
                in.get(what);
                // The first failure is kept, and one met by the parent itself comes before those
                // the workers sent.
                if (failure.empty()) failure = what;
                continue;
            }
            std::uint64_t i = 0;
            std::int32_t end = 0;
            in.get(i);
            // Checked before the number is used as an index into results.
            if (i >= total)
                throw std::runtime_error("a balance worker reported a run that was not asked for");
            run_result& r = results[i];
            in.get(end);
            r.end = static_cast<run_end>(end);
            in.get(r.seconds);
            in.get(r.health);
            in.get(r.health_max);
            in.get(r.cause);
            in.get(r.next_scene);
            in.get(r.frames);
            seen[i] = true;
        }
    }
    // A recorded failure says what went wrong, so it goes ahead of the general message about
    // unfinished runs, which would often be true as well.
    if (!failure.empty()) throw std::runtime_error(failure);
    if (crashed || std::find(seen.begin(), seen.end(), false) != seen.end())
        throw std::runtime_error("a balance worker process ended before its runs were done");
}
#endif

}  // namespace

balance_report measure(const asset_library& assets, const catalogue& types,
                       const balance_settings& s) {
    // A negative count of runs is taken as none.
    const std::size_t per_scene = static_cast<std::size_t>(std::max(0, s.runs));
    const std::size_t total = s.scenes.size() * per_scene;
    std::vector<run_result> results(total);

    unsigned threads = s.threads ? s.threads : available_cores();
    // Never more workers than runs, and at least one: 3 scenes of 8 runs on 64 cores get 24.
    threads =
        static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, total)));

    if (threads <= 1) {
        for (std::size_t i = 0; i < total; ++i) results[i] = play_run(assets, types, s, i);
    } else {
#if defined(__unix__)
        measure_in_processes(assets, types, s, threads, results);
#else
        // Each thread takes the next run; results land in their own slot, so order is by seed.
        std::atomic<std::size_t> next{0};
        // An exception that left a thread's function would end the program, so the first is stored
        // and thrown again in the caller after the join.
        std::exception_ptr failure;
        std::mutex failure_lock;
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < total;) {
                try {
                    results[i] = play_run(assets, types, s, i);
                } catch (...) {
                    const std::lock_guard<std::mutex> hold(failure_lock);
                    if (!failure) failure = std::current_exception();
                    // Stops the other threads from taking new runs; those they are playing still
                    // finish.
                    next = total;
                }
            }
        };
        std::vector<std::thread> pool;
        pool.reserve(threads);
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
        for (auto& t : pool) t.join();
        if (failure) std::rethrow_exception(failure);
#endif
    }

    balance_report r;
    r.runs = s.runs;
    r.seconds = s.seconds;
    r.threads = threads;
    for (std::size_t k = 0; k < s.scenes.size(); ++k) {
        // With 8 runs a scene, scene 2 owns slots 16 to 23.
        const auto from = results.begin() + static_cast<std::ptrdiff_t>(k * per_scene);
        r.scenes.push_back(summarise(
            s.scenes[k],
            std::vector<run_result>(from, from + static_cast<std::ptrdiff_t>(per_scene))));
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
    // The map keeps causes sorted by name, so the text does not depend on which death came first.
    for (const auto& [why, n] : s.causes)
        out += (out.empty() ? "" : ", ") + why + " " + std::to_string(n);
    return out.empty() ? "-" : out;
}

void pad(std::ostream& out, const std::string& text, std::size_t width, bool right) {
    // Text wider than the column is left whole. Widths count bytes, not characters.
    const std::size_t fill = text.size() < width ? width - text.size() : 0;
    if (right)
        out << std::string(fill, ' ') << text;
    else
        out << text << std::string(fill, ' ');
}
}  // namespace

void write_table(const balance_report& r, std::ostream& out) {
    const std::vector<std::string> head{
        "scene",  "runs",     "wins",           "clear (median)", "health left (median)",
        "deaths", "timeouts", "causes of death"};
    std::vector<std::vector<std::string>> rows;
    for (const scene_report& s : r.scenes) {
        std::string health = fixed(s.median_health, 0);
        // The full bar and the share are added only when both values are known and the divisor is
        // above zero: 45 of 60 gives "45 / 60 (75%)".
        if (s.median_health && s.health_max && *s.health_max > 0)
            health += " / " + fixed(s.health_max, 0) + " (" +
                      fixed(100 * *s.median_health / *s.health_max, 0) + "%)";
        // The cells follow the order of head, and there must be as many, because the width loop
        // indexes each row by the columns of head.
        rows.push_back({s.scene, std::to_string(s.runs), std::to_string(s.wins),
                        fixed(s.median_clear, 1, " s"), health, std::to_string(s.deaths),
                        std::to_string(s.timeouts), causes_text(s)});
    }
    std::vector<std::size_t> width(head.size());
    for (std::size_t c = 0; c < head.size(); ++c) {
        width[c] = head[c].size();
        for (const auto& row : rows) width[c] = std::max(width[c], row[c].size());
    }
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) out << "  ";
            // The last column is not padded, so lines carry no trailing blanks. The first is
            // aligned left and those between to the right.
            if (c + 1 == cells.size())
                out << cells[c];
            else
                pad(out, cells[c], width[c], c > 0);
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
    auto opt = [](std::optional<double> v) {
        // 12.34567 becomes 12346 / 1000 = 12.346; a missing value is written as null rather than
        // left out.
        return v ? json(std::round(*v * 1000) / 1000) : json(nullptr);
    };
    for (const scene_report& s : r.scenes) {
        // Made an object from the start, so a scene without deaths gives {} and not null.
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
    // The thread count is not written, so the number of workers leaves no mark of its own in the
    // output.
    const json doc{{"runs", r.runs}, {"seconds", r.seconds}, {"scenes", scenes}};
    out << doc.dump(2) << '\n';
}

}  // namespace kairon::bot
