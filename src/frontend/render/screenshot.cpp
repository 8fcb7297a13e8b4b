/*
 * Tells from the count of frames run when the picture is due, saves it through the screen and
 * reports failure.
 */
#include "frontend/render/screenshot.h"

#include <algorithm>

namespace kairon::frontend {

bool screenshot::due(std::uint64_t frames_run) const {
    return !m_file.empty() && frames_run >= static_cast<std::uint64_t>(std::max(1, m_frames));
}

bool screenshot::take(screen& s, std::ostream& err) {
    // Set before saving, so a failed save isn't reported again by missed().
    m_taken = true;
    if (std::string why; !s.save_picture(m_file, why)) {
        err << "kairon: " << why << '\n';
        return false;
    }
    return true;
}

bool screenshot::missed(std::ostream& err) const {
    if (m_file.empty() || m_taken) return false;
    err << "kairon: the game ended before the screenshot's " << m_frames << " frames\n";
    return true;
}

}  // namespace kairon::frontend
