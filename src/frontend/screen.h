// The game's window and renderer. Each picture, painted at the fixed logical resolution, goes
// into one texture that is scaled whole into the window with bars where the shapes differ, so
// the game looks the same in any window and a screenshot is always the logical picture. F11
// switches to and from fullscreen. On a virtual X server (no refresh rate: Xvfb, VNC) SDL's
// software renderer is used, as no GPU stands behind it; SDL_RENDER_DRIVER overrides.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "frontend/draw.h"
#include "frontend/image_file.h"
#include "frontend/letterbox.h"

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
        int width = k_logical_width;   // window size in points
        int height = k_logical_height;
        bool vsync = true;
    };

    // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
    explicit screen(const options& o);
    ~screen();
    screen(const screen&) = delete;
    screen& operator=(const screen&) = delete;

    SDL_Window* window() const { return m_window; }
    // "software surface" when painting straight into the window, else SDL's renderer's name.
    const std::string& renderer_name() const { return m_renderer_name; }

    // Points the canvas at this frame's memory: the window's own where its size and format
    // allow, else the renderer's texture, else the canvas's buffer.
    void begin(canvas& picture);
    // Shows the picture in the window, letterboxed; the canvas paints into its own buffer again.
    void present(canvas& picture);

    void toggle_fullscreen();
    bool fullscreen() const;
    // Window size in points, the units of mouse positions.
    vec2 window_size() const;
    letterbox input_box() const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;  // none when painting into the window surface
    SDL_Texture* m_picture = nullptr;
    SDL_Surface* m_own = nullptr;        // the canvas's buffer, to scale into the window surface
    bool m_locked = false;
    std::string m_renderer_name;
};

// A picture as 8-bit RGB, for a screenshot.
rgb_image capture(const canvas& picture);

}  // namespace kairon::frontend
