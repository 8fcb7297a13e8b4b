// The input script: plain text, one timed event per line, `#` starts a comment.
//   0.00 screen 1920 1080
//   0.00 key down d
//   0.50 touch began 1 1500 540      (id x y, pixels, origin bottom-left)
//   0.00 joystick 0.5 0.0
// An event applies from the first frame whose start time is at or after its time. Recording
// a play session writes the same format, so it replays headless.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error_text.h"
#include "engine/input.h"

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

}  // namespace kairon
