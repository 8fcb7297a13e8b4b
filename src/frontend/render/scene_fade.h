// The way out of a scene: the last picture the leaving scene showed, held and darkened to black
// over k_seconds of real time; the next scene then comes up out of black (scene_view::fade).
//
// The game cannot say a change is coming (a scene asks for the next one in the frame that
// changes it), so the fade starts from the picture, not from the game. While it is held the
// session runs no logic frame, as under a pause: the change happens on the same frame and at the
// same game time as without the fade, the next scene's first frames are not played unseen
// beneath it, and its first frame only comes later in real time. Drawing only; the picture is
// read back from the output once per change.
#pragma once

#include <SDL.h>

#include "frontend/render/image_file.h"
#include "frontend/render/painter.h"
#include "frontend/render/texture_cache.h"

namespace kairon::frontend {

class scene_fade : public texture_cache {
public:
    static constexpr double k_seconds = 0.3;  // real time from the last picture to black

    scene_fade() = default;
    ~scene_fade() override;
    scene_fade(const scene_fade&) = delete;
    scene_fade& operator=(const scene_fade&) = delete;

    // Holds `picture` (the output as drawn last, screen::capture) and starts darkening it; a
    // picture that could not be read fades from black, which is still a way out.
    void hold(painter& paint, const rgb_image& picture);
    // Real seconds go by; the hold ends once k_seconds have.
    void advance(double seconds);
    bool holding() const { return m_left > k_end; }
    // How dark the held picture is drawn: 0 as it is held, towards 1 (black) at its end.
    float darkness() const;
    // The held picture over the whole output, darkened; nothing once the hold has ended. Leaves
    // the painter in pixel space.
    void draw(painter& paint) const;

    void drop_textures() override;

private:
    static constexpr double k_end = 1e-6;  // seconds: the fixed steps' sum is not exact
    SDL_Texture* m_picture = nullptr;
    int m_width = 0, m_height = 0;  // the picture's, in pixels
    double m_left = 0;              // seconds of the hold still to go
};

}  // namespace kairon::frontend
