/*
 * Folds a run of identical error lines into one line and a count. on_error compares and counts,
 * while tick and flush end the run.
 */
#include "frontend/platform/console_log.h"

#include <cstdio>

#include "engine/error_text.h"
#include "engine/world.h"

namespace kairon::frontend {

namespace {
constexpr double k_quiet = 1.0;  // seconds without the line: it has stopped
}

void console_log::on_error(const entity* source, std::string_view message) {
    std::string line =
        one_line((source ? source->name() : std::string("-")) + ": " + std::string(message));
    const double now = m_world.time();
    if (!m_last.empty() && line == m_last) {
        ++m_repeats;
        m_last_time = now;
        return;
    }
    // Comes before the new line, so the count stands under the error it belongs to.
    flush();
    char at[48];
    std::snprintf(at, sizeof at, "%.3f", now);
    m_out << "kairon: error at " << at << " s, " << line << '\n';
    m_last = std::move(line);
    m_last_time = now;
}

void console_log::tick() {
    // A line seen once stays in m_last: an equal one much later still counts as a repeat.
    if (m_repeats > 0 && m_world.time() - m_last_time >= k_quiet) flush();
}

void console_log::flush() {
    if (m_repeats > 0)
        m_out << "kairon: last error repeated " << m_repeats
              << (m_repeats == 1 ? " time\n" : " times\n");
    m_repeats = 0;
    m_last.clear();
}

}  // namespace kairon::frontend
