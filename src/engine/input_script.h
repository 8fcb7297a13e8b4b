// The input script: plain text, one timed event per line, `#` starts a comment.
//   0.00 screen 1920 1080
//   0.00 key down d
//   0.50 touch began 1 1500 540      (id x y, pixels, origin bottom-left)
//   0.00 joystick 0.5 0.0
// An event applies from the first frame whose start time is at or after its time. Recording
// a play session writes the same format, so it replays headless.
//
// A recording also says what it needs, in lines without a time, each at most once:
//   build kairon-0.9.0+3f2a9c0d1e7b4a55     the build it was made with (build_id.h)
//   scene level_02                           the scene it starts in
//   seed 1                                   the world's seed
//   frame-time 0.0166666675                  seconds a frame
//   start T P N M R0 R1                      the moment its scene was loaded (world_clock),
//                                            when that was not a fresh world's start
//   frames 2472                              the frames it covers, written when it ends
// A hand-written script names none of them and plays anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_text.h"
#include "engine/input.h"
#include "engine/world_clock.h"

namespace kairon {

// A bad script: what() is one line, "FILE:LINE: message", safe to print (see one_line).
class script_error : public std::runtime_error {
public:
    explicit script_error(const std::string& what) : std::runtime_error(one_line(what)) {}
};

// Events in time order (stable for equal times); throws script_error "FILE:LINE: message".
std::vector<input_event> parse_input_script(std::string_view text, const std::string& file);
std::vector<input_event> read_input_script(const std::string& path);

// A number of the format: an optional minus, digits with at most one point, an optional
// exponent, finite; no plus, spaces, "inf", "nan" or hexadecimal. The same on every platform
// and in every locale.
bool parse_decimal(std::string_view text, double& out);

// One line of the format, without the newline.
std::string format_input_event(const input_event& e);

struct recording_header {
    std::string build;  // empty: any build plays it
    std::string scene;  // empty: the command line names it
    std::optional<std::uint64_t> seed;
    std::optional<double> frame_time;  // seconds
    std::optional<world_clock> start;
    std::optional<std::uint64_t> frames;
};

struct input_script {
    recording_header header;
    std::vector<input_event> events;  // in time order
};

// The events and the header lines; throws script_error "FILE:LINE: message".
input_script parse_recording(std::string_view text, const std::string& file);
// From a file the user names: a regular file of at most k_max_script_bytes, else one line.
input_script read_recording(const std::string& path);

// The header's lines but `frames`, each with its newline; empty fields are left out.
std::string format_header(const recording_header& h);
// The line that ends a recording, with its newline.
std::string format_frames(std::uint64_t frames);

}  // namespace kairon
