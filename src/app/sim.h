// `kairon sim`: runs a scene headless, in fixed frames, and writes the trace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "ads/adsmanager.h"
#include "engine/world.h"

namespace kairon::app {

// The bounds of the simulator's values: a frame of a millisecond to a second, at most a million
// seconds of game time (a billion frames at the shortest frame), any 64-bit seed.
constexpr double k_min_frame_time = 0.001;  // seconds
constexpr double k_max_frame_time = 1;      // seconds
constexpr double k_max_seconds = 1e6;

// A length of time as the command line gives it: a decimal number ("0.02") or a fraction of
// two ("1/60", the default frame, which no decimal of few digits gives exactly). Nothing else:
// no sign, no spaces, no hexadecimal. False when the text is none of these.
bool parse_seconds(std::string_view text, double& out);
// A seed: decimal digits only, within 0..18446744073709551615; false for anything else.
bool parse_seed(std::string_view text, std::uint64_t& out);

struct sim_options {
    std::string assets_dir;
    std::string scene;       // by name, or
    std::string scene_file;  // from a file
    std::string input_file;
    double seconds = 10;
    double frame_time = 1.0 / 60.0;
    std::uint64_t seed = 1;
    bool dump = false;
    bool quiet = false;
    bool autoplay = false;
    // Whether the command line gave these; a recording's header gives what it does not, and
    // may not be contradicted.
    bool seconds_given = true;
    bool frame_time_given = true;
    bool seed_given = true;
};

// A player that drives the world through its input feed, frame by frame (the autoplay bot).
class autoplayer {
public:
    virtual ~autoplayer() = default;
    // Called before each frame, with the time the frame will start at.
    virtual void before_frame(world& w, double frame_time) = 0;
};

// Makes the autoplay bot; set by the bot's code when it is linked in.
using autoplayer_factory = std::function<std::unique_ptr<autoplayer>(world&, std::uint64_t seed)>;
void set_autoplayer_factory(autoplayer_factory f);
const autoplayer_factory& get_autoplayer_factory();

// The project's ads manager asset, which comes with the assets and is never started; null (and
// one error line on `err`) when the project lacks its setting.
std::unique_ptr<ads::adsmanager> hold_ads_manager(const asset_library& assets, world& w,
                                                  std::ostream& err);

// Exit status: 0 done, 2 bad input (errors on `err`, one line each), 1 a failure.
int run_sim(const sim_options& o, std::ostream& out, std::ostream& err);

}  // namespace kairon::app
