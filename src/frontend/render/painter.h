// Drawing through SDL's renderer, batched: every shape and image becomes triangles
// (SDL_RenderGeometry), gathered while they share a texture (shapes use none) and sent in
// one call when the texture changes or the frame ends, so a frame costs a handful of calls
// whatever it holds. Order is kept: what is drawn later covers what was drawn before.
//
// Positions go through the current space, pixel = point * scale + offset:
//   use_pixels()  the output's own pixels (origin top-left, y down): the world, whose camera
//                 scales units to pixels;
//   use_design()  the 1280x720 design grid, scaled uniformly and centred in the output: the
//                 HUD, menus and overlays are laid out there.
// scale() tells how many output pixels one point of the current space covers, so text and
// thin lines can be made at the output's resolution and stay sharp.
//
// A frame: begin_frame() (clears), draw, end_frame() (sends what is gathered); the screen
// then reads back or presents. All colours are straight (not premultiplied) 8-bit RGBA,
// blended over what is below.
//
// On SDL's software renderer an image scaled, tinted or mirrored on the way costs many times a
// plain copy. So an image drawn opaque-tinted onto an upright rectangle inside the output (or
// on whole pixels, cut by its edge), the same way two frames running, is drawn once into a texture
// of its own (the same triangles, so the same pixels) and from then on copied as it is: without
// blending where every pixel of it is opaque. Copies not drawn for a while are let go.
//
// And where the software renderer draws into the window's (or a given surface's) own pixels in
// the X window's format, the painter writes some of them itself, after what SDL holds:
// rectangles, kept copies, and images whose texture it can read (soft_canvas.h), each to the
// pixels SDL would have written.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "frontend/render/letterbox.h"
#include "frontend/render/soft_canvas.h"
#include "frontend/render/texture_cache.h"

namespace kairon::frontend {

SDL_Color to_sdl(colour c);
// Blends a colour toward another by t (0..1), alpha kept.
colour mix(colour a, colour b, float t);

// The outline of a sprite shape of a size (units), centred on the origin, counter-clockwise
// in y-up space. Every shape gives the same number of points whatever its size, so an outline
// and a smaller one of the same shape pair up point by point (see painter::ring).
void shape_outline(sprite_shape shape, vec2 size, std::vector<vec2>& out);

// A texture of the surface's pixels, as SDL_CreateTextureFromSurface makes it; on SDL's software
// renderer, where SDL chose ARGB8888 or ABGR8888, the same as a streaming texture of that
// format, whose pixels the painter can read to draw it itself.
SDL_Texture* texture_from(SDL_Renderer* r, SDL_Surface* s);

class painter : public texture_cache {
public:
    // `canvas`: the surface a software renderer made by SDL_CreateSoftwareRenderer draws into
    // (a window's renderer finds its own), so that some drawing can write its pixels directly.
    explicit painter(SDL_Renderer* r, SDL_Surface* canvas = nullptr);
    ~painter() override;
    painter(const painter&) = delete;
    painter& operator=(const painter&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    // The caches of textures made for this renderer, told when the GPU loses them
    // (texture_cache.h); the painter's own gradients are one.
    gpu_resets& resets() { return m_resets; }
    void drop_textures() override;
    // SDL's own software renderer: every pixel is the CPU's, and a texture drawn at its own size
    // (copy()) costs a fraction of one scaled or blended on the way.
    bool software() const { return m_software; }

    // Starts a frame: reads the output's size, clears it to `background` (before the first
    // thing drawn), pixel space.
    void begin_frame(SDL_Color background = {0, 0, 0, 255});
    // What is drawn next covers every pixel of the output with opaque ones: the frame's clear is
    // left out (a full-screen fill the software renderer need not make).
    void skip_clear() { m_clear_pending = false; }
    SDL_Color background() const { return m_background; }
    // Sends everything gathered.
    void end_frame() { flush(); }

    int width() const { return m_width; }  // output pixels
    int height() const { return m_height; }

    void use_pixels() { set_space(1, {0, 0}); }
    void use_design() {
        const letterbox b = design_box();
        set_space(b.w / k_logical_width, {b.x, b.y});
    }
    void set_space(float scale, vec2 offset) {
        m_scale = scale;
        m_offset = offset;
    }
    float scale() const { return m_scale; }
    vec2 offset() const { return m_offset; }
    // Where the design grid lands in the output (pixels).
    letterbox design_box() const {
        return letterbox::fit(static_cast<float>(m_width), static_cast<float>(m_height));
    }
    // A point of the current space in output pixels.
    vec2 to_pixels(vec2 p) const {
        return {p.x * m_scale + m_offset.x, p.y * m_scale + m_offset.y};
    }

    // Shapes, in the current space.
    void rect(float x, float y, float w, float h, SDL_Color c);
    // A rectangle whose colour runs from `top` to `bottom`.
    void rect_gradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom);
    void rect_outline(float x, float y, float w, float h, float thickness, SDL_Color c);
    // A convex polygon, its points in order (either way round).
    void polygon(const vec2* points, int count, SDL_Color c);
    // The band between an outline and an inner one with as many points, point i of one facing
    // point i of the other (two outlines of one shape from shape_outline).
    void ring(const vec2* outer, const vec2* inner, int count, SDL_Color c);
    // Lines `thickness` points wide through the points.
    void lines(const vec2* points, int count, bool closed, SDL_Color c, float thickness = 1);

    // A texture's region `src` (texels) drawn onto a quad: corners in the current space in the
    // order top-left, top-right, bottom-right, bottom-left of the region; `tint` multiplies it.
    void image(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4],
               SDL_Color tint = {255, 255, 255, 255});
    // The same on an axis-aligned rectangle, mirrored left to right when flip_x.
    void image(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, bool flip_x = false,
               SDL_Color tint = {255, 255, 255, 255});
    // Raw triangles already in output pixels (uv 0..1 of `t`, or none for flat colour).
    void triangles(SDL_Texture* t, const SDL_Vertex* vertices, int vertex_count, const int* indices,
                   int index_count);

    // A texture's region drawn at its own size at `dst` (output pixels, whatever the space), in
    // order with the rest; a region larger or smaller than `dst` is stretched.
    void copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst);

    // Sends what is gathered (done by itself when the texture changes and at end_frame()).
    void flush();

    // Draw calls since begin_frame() (geometry batches and copies), and triangles sent.
    int batches() const { return m_batches; }
    int triangles_sent() const { return m_triangles; }
    // Images kept as copies of their own, and the bytes they hold.
    std::size_t kept() const { return m_kept.size(); }
    // Pixels written straight into the software renderer's own, since the painter was made.
    std::uint64_t direct_pixels() const { return m_direct_pixels; }
    std::uint64_t kept_bytes() const { return m_kept_bytes; }

    static constexpr std::uint64_t k_kept_budget = 48ull << 20;  // bytes of kept copies at most
    static constexpr std::uint64_t k_kept_frames = 90;  // frames a copy is kept without use

private:
    struct kept_key {
        SDL_Texture* texture;
        SDL_Rect src;
        int w, h;
        Uint32 tint;
        bool flip;
        SDL_Rect shown;  // the part inside the output, from the rectangle's own corner
        bool operator==(const kept_key& o) const {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y &&
                   src.w == o.src.w && src.h == o.src.h && w == o.w && h == o.h && tint == o.tint &&
                   flip == o.flip && shown.x == o.shown.x && shown.y == o.shown.y &&
                   shown.w == o.shown.w && shown.h == o.shown.h;
        }
    };
    struct kept_hash {
        std::size_t operator()(const kept_key& k) const;
    };
    struct kept_copy {
        std::vector<Uint32> pixels;      // ARGB8888, row after row; empty: seen, not made yet
        SDL_Texture* texture = nullptr;  // the same, made only when drawn into a texture target
        std::uint64_t last = 0;          // the frame it was last asked for
        bool plain = false;              // its edges are soft: always drawn the plain way
        bool opaque = false;             // every pixel opaque (else each clear or opaque)
        std::uint32_t bytes = 0;
    };
    // Finds, once a frame, the pixels the software renderer draws into when they can be
    // written here directly: the window's or the canvas given, in the X window's format, with no
    // viewport, scale or clip between. Nothing is set up that way in the middle of a frame.
    void find_canvas();
    // Those pixels, while no texture target is set, after what SDL holds has been sent; or null.
    const soft::canvas* canvas();
    void copy_kept(const soft::canvas& c, const kept_copy& k, const SDL_Rect& at);
    // An image drawn into the canvas by soft::draw_quad; false when it is SDL's to draw.
    bool draw_direct(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4], SDL_Color tint);
    // An opaque rectangle (output pixels) filled as SDL's software renderer fills it.
    void fill(const soft::canvas& c, const SDL_FRect& r, SDL_Color colour);
    // The image from its kept copy (made now when it was asked for the frame before too); false
    // when it is to be drawn the plain way.
    bool draw_kept(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4], SDL_Color tint);
    bool make_kept(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& shown,
                   bool flip, SDL_Color tint, kept_copy& k);
    void drop_kept();
    void use_texture(SDL_Texture* t);
    // Flat colour next (no texture), in an opaque batch of its own when `c` is.
    void use_flat(SDL_Color c);
    void clear_if_pending();
    int vertex(vec2 p, SDL_Color c, float u = 0, float v = 0);
    void quad(vec2 a, vec2 b, vec2 c, vec2 d, SDL_Color col);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_canvas = nullptr;
    soft::canvas m_canvas_now{};  // this frame's (find_canvas), pixels null when there is none
    std::uint64_t m_direct_pixels = 0;
    bool m_software = false;
    bool m_clear_pending = false;
    SDL_Color m_background{0, 0, 0, 255};
    int m_width = k_logical_width, m_height = k_logical_height;
    float m_scale = 1;
    vec2 m_offset;
    SDL_Texture* m_texture = nullptr;
    bool m_flat_opaque = false;  // what is gathered is flat, opaque colour: sent unblended
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_batches = 0;
    int m_triangles = 0;
    std::unordered_map<kept_key, kept_copy, kept_hash> m_kept;
    std::uint64_t m_kept_bytes = 0;
    std::uint64_t m_frame = 0;
    std::unordered_map<std::uint64_t, SDL_Texture*> m_gradients;  // by their two colours
    static constexpr std::size_t k_gradient_limit = 64;
    gpu_resets m_resets;
};

}  // namespace kairon::frontend
