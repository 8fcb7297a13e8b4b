/*
 * Gathers characters until a newline or a flush, then hands SDL_Log the line without its newline.
 */
#include "frontend/platform/sdl_log.h"

#include <SDL.h>

namespace kairon::frontend {

int sdl_log_stream::line_buf::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n') {
        sync();
    } else {
        m_line += static_cast<char>(c);
    }
    return c;
}

int sdl_log_stream::line_buf::sync() {
    // Blank lines and repeated flushes log nothing.
    if (!m_line.empty()) SDL_Log("%s", m_line.c_str());
    m_line.clear();
    return 0;
}

}  // namespace kairon::frontend
