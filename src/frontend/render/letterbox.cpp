/*
 * Fits the design grid into a window at one scale for both axes and maps window positions back
 * through it.
 */
#include "frontend/render/letterbox.h"

#include <algorithm>

namespace kairon::frontend {

letterbox letterbox::fit(float window_w, float window_h) {
    // Written as negations so that NaN is refused too.
    if (!(window_w > 0) || !(window_h > 0)) return {};
    // The tighter axis decides: 1920x1200 gives min(1.5, 1.67), a 1920x1080 picture with y = 60.
    const float scale = std::min(window_w / k_logical_width, window_h / k_logical_height);
    letterbox b;
    b.w = k_logical_width * scale;
    b.h = k_logical_height * scale;
    b.x = (window_w - b.w) / 2;
    b.y = (window_h - b.h) / 2;
    return b;
}

vec2 letterbox::to_logical(float window_x, float window_y) const {
    const float lx = (window_x - x) / w * k_logical_width;
    const float ly = (window_y - y) / h * k_logical_height;
    return {std::clamp(lx, 0.0f, static_cast<float>(k_logical_width)),
            std::clamp(ly, 0.0f, static_cast<float>(k_logical_height))};
}

}  // namespace kairon::frontend
