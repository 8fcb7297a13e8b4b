/*
 * Holds one picture as a texture and draws it under a black cover that thickens as the time left
 * runs out. hold() starts the countdown, advance() runs it down, and draw() reads it through
 * darkness(). The time left alone decides whether the fade is on; the texture may be missing, and
 * the output is then plain black.
 */
#include "frontend/render/scene_fade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kairon::frontend {

// The renderer must still exist here, because SDL frees a renderer's textures along with it.
scene_fade::~scene_fade() {
    if (m_picture) SDL_DestroyTexture(m_picture);
}

void scene_fade::drop_textures() {
    // The held picture cannot be made again: the rest of the fade is drawn black.
    if (m_picture) SDL_DestroyTexture(m_picture);
    m_picture = nullptr;
}

void scene_fade::hold(painter& paint, const rgb_image& picture) {
    drop_textures();
    // Set before the checks below, so every early return still leaves a timed fade, drawn black.
    m_left = k_seconds;
    m_width = picture.width;
    m_height = picture.height;
    if (m_width <= 0 || m_height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(m_width) * m_height * 3)
        return;
    // Four bytes a pixel, as outputs hold them, so each picture of the fade is a plain copy.
    std::vector<std::uint8_t> xrgb(static_cast<std::size_t>(m_width) * m_height * 4);
    if (SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_RGB24, picture.pixels.data(),
                          m_width * 3, SDL_PIXELFORMAT_RGB888, xrgb.data(), m_width * 4) != 0)
        return;
    m_picture = SDL_CreateTexture(paint.renderer(), SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STATIC, m_width, m_height);
    if (!m_picture) return;
    // Joined so that drop_textures() is called when the GPU loses its textures.
    join(paint.resets());
    if (SDL_UpdateTexture(m_picture, nullptr, xrgb.data(), m_width * 4) != 0) {
        drop_textures();
        return;
    }
    SDL_SetTextureBlendMode(m_picture, SDL_BLENDMODE_NONE);  // it covers everything
}

void scene_fade::advance(double seconds) {
    if (seconds > 0) m_left = std::max(0.0, m_left - seconds);
    if (!holding()) drop_textures();
}

float scene_fade::darkness() const {
    if (!holding()) return 0;
    // With 0.075 s of the 0.3 left this gives 0.75.
    return static_cast<float>(std::clamp(1 - m_left / k_seconds, 0.0, 1.0));
}

void scene_fade::draw(painter& paint) const {
    if (!holding()) return;
    paint.use_pixels();
    const int w = paint.width(), h = paint.height();
    const float dark = m_picture ? darkness() : 1.0f;
    if (m_picture) paint.copy(m_picture, {0, 0, m_width, m_height}, {0, 0, w, h});
    if (dark > 0)
        paint.rect(0, 0, static_cast<float>(w), static_cast<float>(h),
                   {0, 0, 0, static_cast<Uint8>(std::lround(255 * dark))});
}

}  // namespace kairon::frontend
