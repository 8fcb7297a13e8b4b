// Writes a play session's input as an input script, one event a line in the order the world
// was fed, so `kairon sim --scene NAME --input FILE` replays it to the same trace.
#pragma once

#include <fstream>
#include <string>

#include "engine/input.h"

namespace kairon::frontend {

class input_recorder {
public:
    // Opens (truncates) the file; false with a reason when it cannot.
    bool open(const std::string& path, std::string& error);
    bool is_open() const { return m_out.is_open(); }
    void write(const input_event& e);
    // A comment line.
    void note(const std::string& text);
    // Lines of the script's header (format_header, format_frames), as they are.
    void lines(const std::string& text);
    void close();

private:
    std::ofstream m_out;
    std::string m_path;
};

}  // namespace kairon::frontend
