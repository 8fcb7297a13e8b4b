// The game's window and its SDL renderer. The picture is drawn at the window's real pixel size
// (high-density aware), so edges and text stay sharp in any window; a screenshot is what the
// output holds. F11 switches to and from fullscreen. An accelerated renderer is used where
// there is one; on a virtual X server (no refresh rate: Xvfb, VNC) SDL's software renderer,
// as no GPU stands behind it. SDL_RENDER_DRIVER (the hint SDL_HINT_RENDER_DRIVER) overrides.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontend/render/image_file.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/painter.h"

namespace kairon::frontend {

// The video side of SDL, only where a real display is: an offscreen or dummy driver counts as
// none unless SDL_VIDEODRIVER asked for it. It outlives every other user of SDL and shuts SDL
// down when it goes.
class video_system {
public:
    video_system();
    ~video_system();
    video_system(const video_system&) = delete;
    video_system& operator=(const video_system&) = delete;

    bool ok() const { return m_ok; }
    const std::string& problem() const { return m_problem; }

private:
    bool m_ok = false;
    std::string m_problem;
};

class screen {
public:
    struct options {
        bool fullscreen = false;
        int width = k_logical_width;  // window size in points
        int height = k_logical_height;
        bool vsync = true;
    };

    // Opens the window and its renderer; throws std::runtime_error with SDL's reason when it
    // cannot.
    explicit screen(const options& o);
    ~screen();
    screen(const screen&) = delete;
    screen& operator=(const screen&) = delete;

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    painter& paint() { return *m_painter; }
    const painter& paint() const { return *m_painter; }
    // SDL's name for its renderer: "software", "opengl", ...
    const std::string& renderer_name() const { return m_renderer_name; }

    // Starts a picture: the whole output cleared, the painter in pixel space.
    void begin(SDL_Color background = {0, 0, 0, 255});
    // Sends what the painter gathered and shows the picture.
    void present();
    // The picture drawn since begin() as 8-bit RGB at the output's size (empty, with SDL's
    // reason in SDL_GetError(), when it cannot be read); call before present().
    rgb_image capture();
    // capture() saved as PNG or BMP (by the file's extension); false, with why, when the
    // picture cannot be read or written.
    bool save_picture(const std::string& path, std::string& why);

    void toggle_fullscreen();
    bool fullscreen() const;
    // Window size in points, the units of mouse positions.
    vec2 window_size() const;
    // The window held upright: taller than it is wide.
    bool portrait() const {
        const vec2 s = window_size();
        return s.y > s.x;
    }
    // The output's size in pixels (larger than the window's points on a high-density screen).
    vec2 output_size() const;
    letterbox input_box() const;
    // Seconds between two refreshes of the display the window is on (1/60 when it reports
    // none).
    double refresh_interval() const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<painter> m_painter;
    std::string m_renderer_name;
};

}  // namespace kairon::frontend
