// What every reader of outside data must do with any input: accept it, or refuse it with one
// clear error line. Each check runs one input through a reader and, when the reader accepts
// it, through a world for a moment, and says what went wrong (empty when nothing did). The
// fuzz targets abort on a non-empty answer; the tests replay fuzz/regressions/ through the
// same checks, so every input that ever broke a reader stays fixed.
#pragma once

#include <string>
#include <string_view>

namespace kairon::fuzz {

// A scene file, loaded against the project's own assets, then run for 1.5 s of game time.
std::string check_scene(std::string_view data);
// A template file, instantiated twice (once turned to face left), then run.
std::string check_template(std::string_view data);
// A project.json; when it loads, the demo scene is read against it and run.
std::string check_project(std::string_view data);
// An input script; when it parses, its events written back out must read as the same events,
// and feeding them to a world's input must hold.
std::string check_input_script(std::string_view data);

// Empty when `line` is one clear error line that starts with `prefix`: printable UTF-8, no
// control characters, at most `max_bytes` long; else what is wrong with it.
std::string one_clear_line(std::string_view line, std::string_view prefix,
                           std::size_t max_bytes = 1024);

}  // namespace kairon::fuzz
