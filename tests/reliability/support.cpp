/*
 * Generates fighter input, runs scenes headless and runs child programs, handing results back as
 * plain values and text. busy_fighter_input makes events cycle by cycle and keeps those not yet
 * due between calls, and busy_fighter is a single call on a new one. run_trace queues such events
 * in a fresh world, loads the scene, steps a fixed number of frames and returns what the trace
 * observer wrote. run_program shares none of this: it forks, execs, drains the output and only
 * then reaps the child.
 */
#include "tests/reliability/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/trace.h"
#include "engine/scene_loader.h"
#include "game/catalogue.h"

namespace kairon::testing {
namespace {

input_event key(double t, bool down, const char* name) {
    input_event e;
    e.time = t;
    e.what = down ? input_event::kind::key_down : input_event::kind::key_up;
    e.key = name;
    return e;
}

input_event touch(double t, input_event::kind what, int id, float x, float y) {
    input_event e;
    e.time = t;
    e.what = what;
    e.id = id;
    e.x = x;
    e.y = y;
    return e;
}

input_event stick(double t, float x, float y) {
    input_event e;
    e.time = t;
    e.what = input_event::kind::joystick;
    e.x = x;
    e.y = y;
    return e;
}

}  // namespace

// The starts are staggered so the patterns do not all begin together: from 10, they first start at
// 10, 10.3, 10.9, 11.2 and 13.
busy_fighter_input::busy_fighter_input(double from)
    : m_from(from), m_next{from, from + 0.3, from + 0.9, from + 1.2, from + 3.0} {}

// Successive calls need a non-decreasing `to`. After until(2) on input from 0, the run cycle begun
// at 0 has given its events at 0 and 1.5, those at 2.0 and 3.5 wait in m_carry, and m_next[0] is
// 4.
std::vector<input_event> busy_fighter_input::until(double to) {
    using k = input_event::kind;
    // Carried events go in first, so at equal time and pattern the stable sort keeps them ahead of
    // newer ones, as one long call would.
    std::vector<timed> made = std::move(m_carry);
    m_carry.clear();
    if (!m_screen_given) {
        input_event screen;
        screen.time = m_from;
        screen.what = k::screen;
        screen.x = 1920;
        screen.y = 1080;
        // Pattern -1 sorts the screen size ahead of pattern 0, whose first events have the same
        // time; the touch positions below assume this size.
        made.push_back({screen, -1});
        m_screen_given = true;
    }
    auto add = [&](int pattern, input_event e) { made.push_back({std::move(e), pattern}); };
    // Each pattern repeats with its own period, so their overlaps vary over a long run.
    for (double& c = m_next[0]; c < to; c += 4.0) {  // run right, stop, run left, stop
        // `c` refers to m_next, so the loop's last step is where the next call resumes. A whole
        // cycle is made at once, even the part past `to`.
        add(0, key(c, true, "d"));
        add(0, stick(c, 0.6f, 0));
        add(0, key(c + 1.5, false, "d"));
        add(0, stick(c + 1.5, 0, 0));
        add(0, key(c + 2.0, true, "a"));
        add(0, stick(c + 2.0, -0.6f, 0));
        add(0, key(c + 3.5, false, "a"));
        add(0, stick(c + 3.5, 0, 0));
    }
    for (double& c = m_next[1]; c < to; c += 1.1) {  // jump
        add(1, key(c, true, "up"));
        add(1, key(c + 0.15, false, "up"));
    }
    for (double& c = m_next[2]; c < to; c += 2.3) {  // strike (and the keyboard fighter's jump)
        add(2, key(c, true, "space"));
        add(2, key(c + 0.5, false, "space"));
    }
    for (double& c = m_next[3]; c < to;
         c += 5.0) {  // hold the right half: strikes, then a charged shot
        add(3, touch(c, k::touch_began, 1, 1500, 540));
        add(3, touch(c + 0.4, k::touch_moved, 1, 1510, 545));
        add(3, touch(c + 1.7, k::touch_ended, 1, 1510, 545));
    }
    for (double& c = m_next[4]; c < to; c += 7.0) {  // a joystick finger on the left half
        add(4, touch(c, k::touch_began, 2, 300, 300));
        add(4, touch(c + 0.3, k::touch_moved, 2, 340, 310));
        add(4, touch(c + 0.8, k::touch_ended, 2, 340, 310));
    }
    // Due later: kept for the next stretch.
    for (auto& t : made)
        if (t.e.time >= to) m_carry.push_back(t);
    std::erase_if(made, [&](const timed& t) { return t.e.time >= to; });
    // Ties go by pattern number, then by the order of making, so the result does not depend on how
    // the run is cut into stretches.
    std::stable_sort(made.begin(), made.end(), [](const timed& a, const timed& b) {
        return a.e.time < b.e.time || (a.e.time == b.e.time && a.pattern < b.pattern);
    });
    std::vector<input_event> out;
    out.reserve(made.size());
    for (auto& t : made) out.push_back(std::move(t.e));
    return out;
}

std::vector<input_event> busy_fighter(double from, double to) {
    return busy_fighter_input(from).until(to);
}

// The static is built on the first call, and later calls share the same library.
game_assets& assets() {
    static game_assets a{game::game_catalogue(),
                         load_assets(KAIRON_SOURCE_ASSETS, game::game_catalogue())};
    return a;
}

std::vector<std::string> scenes_with_content(const asset_library& lib) {
    std::vector<std::string> out;
    for (const auto& name : lib.project.build_order) {
        // A name in the build order with no loaded scene is skipped, not treated as an error.
        auto it = lib.scenes.find(name);
        if (it != lib.scenes.end() && !it->second->entities.empty()) out.push_back(name);
    }
    return out;
}

std::string run_trace(const asset_library& lib, const catalogue& types, const scene_desc& scene,
                      int build_index, const std::vector<input_event>& input, const run_options& o,
                      const std::function<void(world&)>& at_start) {
    std::ostringstream out;
    world w(lib, types, o.seed);
    app::trace_writer trace(w, out, false);
    // Observing starts before the load, so what the load itself causes is traced too.
    w.add_observer(&trace);
    for (const auto& e : input) w.feed().push(e);
    w.load_scene_now(scene, build_index);
    if (at_start) at_start(w);
    // Rounding, not truncating, keeps a quotient just under a whole number from losing a frame: 3
    // s at 1/60 s is 180 frames.
    const auto frames = static_cast<std::uint64_t>(std::llround(o.seconds / o.frame_time));
    for (std::uint64_t i = 0; i < frames; ++i) w.frame(static_cast<float>(o.frame_time));
    trace.end(frames);
    if (o.dump) trace.dump();
    // `trace` is destroyed before `w`, so the world must let go of it first.
    w.remove_observer(&trace);
    return out.str();
}

// A final newline adds no empty line, but blank lines in the middle are kept.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string run_program(const std::vector<std::string>& argv, int& status, std::string* err,
                        unsigned seconds) {
    // Stays -1 when the pipe or the fork fails.
    status = -1;
    int fds[2];
    if (pipe(fds) != 0) return {};
    // stderr goes to a file: reading two pipes one after the other could stall the program.
    char err_name[] = "/tmp/kairon-stderr-XXXXXX";
    const int err_fd = err ? mkstemp(err_name) : -1;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        alarm(seconds);  // outlives exec: a program that hangs is ended
        if (err_fd >= 0) dup2(err_fd, STDERR_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a path to the program.
        execv(args[0], args.data());
        // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // While the parent held this write end open, the read loop would never see the end of the
    // output.
    close(fds[1]);
    std::string out;
    char buf[65536];
    // Drained before waitpid, because a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (err_fd >= 0) {
        err->clear();
        // The child's writes moved the file offset both processes share, so go back to the start
        // before reading.
        lseek(err_fd, 0, SEEK_SET);
        for (ssize_t n; (n = read(err_fd, buf, sizeof buf)) > 0;)
            err->append(buf, static_cast<std::size_t>(n));
        close(err_fd);
        unlink(err_name);
    }
    return out;
}

}  // namespace kairon::testing
