// The game's window and renderer. Each picture is drawn into a texture of the fixed logical
// resolution, then scaled whole into the window with bars where the shapes differ, so the
// game looks the same in any window and a screenshot is always the logical picture. F11
// switches to and from fullscreen.
#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "frontend/image_file.h"
#include "frontend/letterbox.h"

namespace kairon::frontend {

// The video side of SDL, only where a real display is: an offscreen or dummy driver counts as
// none unless SDL_VIDEODRIVER asked for it.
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
    SDL_Renderer* renderer() const { return m_renderer; }
    const std::string& renderer_name() const { return m_renderer_name; }

    // Starts a picture: drawing goes to the logical texture.
    void begin();
    // The picture drawn since begin().
    rgb_image capture();
    // Shows the picture in the window, letterboxed.
    void present();

    void toggle_fullscreen();
    // Window size in points, the units of mouse positions.
    vec2 window_size() const;
    letterbox input_box() const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_picture = nullptr;
    std::string m_renderer_name;
};

}  // namespace kairon::frontend
