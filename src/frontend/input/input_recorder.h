// Writes a play session's input as an input script, one event a line in the order the world
// was fed, so `kairon sim --scene NAME --input FILE` replays it to the same trace. A line that
// cannot be written (a full disk, /dev/full) ends the recording: write and note say so once by
// returning false, with the reason in failure(), and write nothing after.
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
    bool write(const input_event& e);
    // A comment line.
    bool note(const std::string& text);
    // Lines of the script's header (format_header, format_frames), as they are.
    bool lines(const std::string& text);
    // Why the last write failed: the file and the system's reason.
    const std::string& failure() const { return m_failure; }
    void close();

private:
    std::ofstream m_out;
    std::string m_path;
    std::string m_failure;

    bool written();
};

}  // namespace kairon::frontend
