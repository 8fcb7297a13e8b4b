// Every texture the window keeps lives on the GPU, and a phone can take the GPU away: Android
// may lose the GL context while the app is in the background, and SDL then reports
// SDL_RENDER_DEVICE_RESET (every texture is dead) or SDL_RENDER_TARGETS_RESET (the textures
// are kept but whatever was drawn into render targets is gone). Each cache of textures is a
// texture_cache and joins the painter's gpu_resets (painter::resets()) when it makes its first
// texture; the session hands the two events to gpu_resets::handle(), which tells every member:
//   drop_textures()   destroy all its textures and forget them, to make them again from their
//                     source (the asset source, the font, the pixels kept) when next drawn.
//                     Make none inside the call: another cache's dead texture may hold the same
//                     GPU name until it is dropped too, and destroying it would take the new one.
//   redraw_targets()  draw again whatever it drew into target textures (by default nothing).
// A member leaves when it is destroyed; a gpu_resets that goes first lets its members go.
#pragma once

#include <SDL.h>

#include <vector>

namespace kairon::frontend {

class gpu_resets;

class texture_cache {
public:
    texture_cache() = default;
    texture_cache(const texture_cache&) = delete;
    texture_cache& operator=(const texture_cache&) = delete;

    virtual void drop_textures() = 0;
    virtual void redraw_targets() {}

    // Joins `r` (leaving any other it was in); joining the same one again does nothing.
    void join(gpu_resets& r);
    void leave();

protected:
    virtual ~texture_cache() { leave(); }

private:
    friend class gpu_resets;
    gpu_resets* m_resets = nullptr;
};

class gpu_resets {
public:
    gpu_resets() = default;
    ~gpu_resets();
    gpu_resets(const gpu_resets&) = delete;
    gpu_resets& operator=(const gpu_resets&) = delete;

    // True when `e` was one of the two reset events (and every member was told).
    bool handle(const SDL_Event& e);
    void device_reset();   // every member drops its textures, then none is left alive
    void targets_reset();  // every member redraws its targets

private:
    friend class texture_cache;
    std::vector<texture_cache*> m_members;
};

}  // namespace kairon::frontend
