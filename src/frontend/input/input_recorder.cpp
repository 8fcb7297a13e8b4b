#include "frontend/input/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "engine/input_script.h"

namespace kairon::frontend {

bool input_recorder::open(const std::string& path, std::string& error) {
    m_out.open(path, std::ios::binary | std::ios::trunc);
    if (!m_out) {
        error = path + ": cannot write the file";
        return false;
    }
    m_path = path;
    return true;
}

// After a line: true when it reached the file; else the recording ends here, and why is kept.
bool input_recorder::written() {
    if (m_out) return true;
    const int e = errno;
    m_failure = m_path + ": cannot write the file (" + std::strerror(e) + ")";
    m_out.close();
    return false;
}

bool input_recorder::write(const input_event& e) {
    if (!m_out.is_open()) return true;
    // Flushed at once, so a session that is killed keeps every event it played.
    m_out << format_input_event(e) << '\n' << std::flush;
    return written();
}

bool input_recorder::note(const std::string& text) {
    if (!m_out.is_open()) return true;
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    m_out << "# " << line << '\n' << std::flush;
    return written();
}

bool input_recorder::lines(const std::string& text) {
    if (!m_out.is_open()) return true;
    m_out << text << std::flush;
    return written();
}

void input_recorder::close() {
    if (m_out.is_open()) {
        m_out.flush();
        m_out.close();
    }
}

}  // namespace kairon::frontend
