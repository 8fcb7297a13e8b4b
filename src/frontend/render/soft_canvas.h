// Drawing straight into the pixels of SDL's software renderer, where SDL's own blitters are
// slow: a see-through rectangle and a scaled, tinted, blended sprite. Each call gives, to the
// bit, what SDL 2.26.5's software renderer gives for the same draw onto an RGB888 surface with
// no clip rect, viewport offset or render scale (the 32-bit word, its unused top byte
// included), so a picture drawn here and one drawn by SDL are the same picture. What SDL would
// do differently from what is reproduced here, draw_quad declines, and the caller draws
// through SDL.
#pragma once

#include <SDL.h>

namespace kairon::frontend::soft {

// A 32-bit canvas whose pixels are 0x00RRGGBB (SDL_PIXELFORMAT_RGB888, the X window's format).
struct canvas {
    Uint32* pixels;
    int pitch;  // in pixels
    int w, h;
};

// A 32-bit image (straight, not premultiplied alpha), read-only, in the texture's own format:
// SDL_PIXELFORMAT_ARGB8888 (0xAARRGGBB) or SDL_PIXELFORMAT_ABGR8888 (0xAABBGGRR); draw_quad
// declines any other.
struct image {
    const Uint32* pixels;
    int pitch;  // in pixels
    int w, h;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
};

// SDL_SetRenderDrawBlendMode(BLEND) and SDL_RenderFillRectF(r) in colour c: the same pixels
// (x, y, w and h each truncated to an int, w and h at least 1, cut to the canvas) and the same
// rounding. Meant for alpha 1..254; 0 and 255 give what SDL's blend gives for them too.
void blend_fill(const canvas& to, const SDL_FRect& r, SDL_Color c);

// SDL_RenderGeometry of one textured quad: vertices corners[0..3] (in output pixels: the top
// left, top right, bottom right and bottom left of the source region; for an image mirrored
// left to right the left and right pairs swapped), indices {0,1,2, 0,2,3}, every vertex in
// colour `tint`, uv the region `src` over the image's size; the texture in the image's format,
// blended, nearest scaling. `from` is the texture's whole image. Returns false, having drawn
// nothing, for a quad it does not reproduce (not an upright rectangle, flipped upside down,
// degenerate, or too large). Two things SDL does besides drawing are the caller's: its queued draws
// go first (SDL_RenderFlush before writing the pixels), and after an unmirrored quad SDL leaves the
// texture's colour and alpha mod at the tint, which a later SDL_RenderCopy of that texture would
// use. A texture scaled linearly (`nearest` false) is drawn only where SDL copies it at its own
// size, which no filtering changes.
bool draw_quad(const canvas& to, const image& from, const SDL_Rect& src,
               const SDL_FPoint corners[4], SDL_Color tint, bool nearest = true);

}  // namespace kairon::frontend::soft
