#include "frontend/input/input_recorder.h"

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

void input_recorder::write(const input_event& e) {
    // Flushed at once, so a session that is killed keeps every event it played.
    if (m_out.is_open()) m_out << format_input_event(e) << '\n' << std::flush;
}

void input_recorder::note(const std::string& text) {
    if (!m_out.is_open()) return;
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    m_out << "# " << line << '\n' << std::flush;
}

void input_recorder::lines(const std::string& text) {
    if (m_out.is_open()) m_out << text << std::flush;
}

void input_recorder::close() {
    if (m_out.is_open()) {
        m_out.flush();
        m_out.close();
    }
}

}  // namespace kairon::frontend
