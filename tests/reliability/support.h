// What the reliability tests and the soak run share: the project's own assets, input that
// keeps a fighter busy, and a headless run of a scene that gives its trace exactly as
// `kairon sim` writes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/world.h"

namespace kairon::testing {

// Input that keeps the player's fighter running both ways, jumping, striking and firing from
// `from` to `to` seconds: keys ("d", "a", "up", "space"), the joystick, a finger held on the
// right half of the screen long enough to charge a shot, and a joystick finger on the left.
std::vector<input_event> busy_fighter(double from, double to);

// The same input, given as it goes: until(t) returns the events before t not given yet, in
// time order, so a long run holds only the next stretch of its input. Chunk after chunk, the
// events are those of busy_fighter(from, t).
class busy_fighter_input {
public:
    explicit busy_fighter_input(double from);
    std::vector<input_event> until(double to);

private:
    struct timed {
        input_event e;
        int pattern;
    };
    double m_from;
    double m_next[5];  // the start of each pattern's next cycle
    bool m_screen_given = false;
    std::vector<timed> m_carry;  // made with a cycle, due after what was given
};

// The project's assets and the game's catalogue, loaded once.
struct game_assets {
    const catalogue& types;
    std::unique_ptr<asset_library> lib;
};
game_assets& assets();

// The build order's scenes that hold at least one entity, in build order.
std::vector<std::string> scenes_with_content(const asset_library& lib);

struct run_options {
    double seconds = 3;
    double frame_time = 1.0 / 60.0;
    std::uint64_t seed = 1;
    bool dump = false;  // after `end`, one line per live entity, as `kairon sim --dump`
};

// Runs a scene headless with that input and returns its trace (up to and with the `end`
// line). `at_start` runs once the scene has loaded, its creation and start steps done, before
// the first frame.
std::string run_trace(const asset_library& lib, const catalogue& types, const scene_desc& scene,
                      int build_index, const std::vector<input_event>& input,
                      const run_options& options, const std::function<void(world&)>& at_start = {});

std::vector<std::string> split_lines(const std::string& text);

// Runs a program (no shell) and returns what it wrote to stdout; `status` gets its exit code
// (-1 when a signal ended it, as the alarm does after `seconds`); `err`, when given, gets what
// it wrote to stderr.
std::string run_program(const std::vector<std::string>& argv, int& status,
                        std::string* err = nullptr, unsigned seconds = 120);

}  // namespace kairon::testing
