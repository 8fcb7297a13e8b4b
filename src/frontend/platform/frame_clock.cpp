#include "frontend/platform/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace kairon::frontend {

int frame_clock::advance(double real_seconds) {
    if (!(real_seconds > 0) || !std::isfinite(real_seconds)) return 0;
    m_owed += std::min(real_seconds, k_max_frames * m_step);
    int frames = 0;
    while (m_owed >= m_step - k_tolerance && frames < k_max_frames) {
        m_owed -= m_step;
        ++frames;
    }
    // Whatever a stall left beyond the cap is dropped, not carried into the next update.
    m_owed = std::min(m_owed, m_step);
    return frames;
}

}  // namespace kairon::frontend
