// The software canvas beside SDL's own software renderer, drawing the same thing onto a
// 1280x720 RGB888 surface: a see-through 400x300 rectangle, and a 64x64 sprite drawn 256x256
// (scaled, scaled and tinted, mirrored, cut by the left edge) and unscaled. The sprite is noise
// of mixed alpha (clear, opaque and between at random: the worst case), or, in the _figure
// runs, a figure as sprites are: an opaque disc with a soft rim on a clear ground. The texture is
// ARGB8888, or in the _abgr runs the same words as an ABGR8888 texture (SDL's other blitters).
// per_pixel is the time over the pixels covered (n: nanoseconds). No display needed:
//   build/kairon_frontend_bench --benchmark_filter=soft_canvas
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "frontend/render/soft_canvas.h"

namespace {

using namespace kairon::frontend;

// Each run builds its own stage, outside the timed loop: one surface, a software renderer bound to
// it, and one block of sprite words used both as an SDL texture and as a plain image. The SDL runs
// go through the renderer, and the soft runs write straight into the surface's pixels. Both sides
// take their shapes from the same constants and table, so a pair differs only in who draws.
// Nothing resets the surface between iterations, so each draw blends over the result of the one
// before.
constexpr int k_w = 1280, k_h = 720;

struct stage {
    // Must stay declared before the renderer: members are initialised in declaration order, and
    // the renderer is created from this surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k_w, k_h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> sprite;
    SDL_Texture* texture = nullptr;

    Uint32 format;

    explicit stage(bool figure = false, Uint32 texture_format = SDL_PIXELFORMAT_ARGB8888)
        : format(texture_format) {
        // The fixed seed gives the SDL and soft runs of a pair the same background and sprite.
        std::mt19937 rng(3);
        // Indexes the pixels as one block, which relies on rows without padding: 1280 pixels of 4
        // bytes, a pitch of 5120.
        for (int i = 0; i < k_w * k_h; ++i) static_cast<Uint32*>(surface->pixels)[i] = rng();
        sprite.resize(64 * 64);
        for (int i = 0; i < 64 * 64; ++i) {
            Uint32 a = 0;
            if (figure) {
                const float dx = static_cast<float>(i % 64) - 31.5f,
                            dy = static_cast<float>(i / 64) - 31.5f;
                // Distance inside a radius of 29 about the centre, 31.5 because pixels run 0 to
                // 63. At distance 28 or less the alpha is 255, at 29 or more it is 0; at 28.25 the
                // rim is 0.75 and the alpha 191.
                const float rim = 29.0f - std::sqrt(dx * dx + dy * dy);
                a = rim >= 1.0f ? 255u : rim <= 0.0f ? 0u : static_cast<Uint32>(rim * 255.0f);
            } else {
                const Uint32 kind = rng() % 3;
                a = kind == 0 ? 0u : kind == 1 ? 255u : 1 + rng() % 254;
            }
            // Alpha is the top byte in both ARGB8888 and ABGR8888, so the same words keep their
            // transparency in either format and only red and blue trade places.
            sprite[static_cast<std::size_t>(i)] = a << 24 | (rng() & 0xffffff);
        }
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 64, 64);
        SDL_UpdateTexture(texture, nullptr, sprite.data(), 64 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    // The texture goes before the renderer that owns it, and the surface last, since the renderer
    // draws into it.
    ~stage() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Borrows the surface's pixels, so it must not outlive the stage. The pitch is turned from
    // bytes into pixels: 5120 / 4 = 1280.
    soft::canvas canvas() const {
        return {static_cast<Uint32*>(surface->pixels), surface->pitch / 4, k_w, k_h};
    }
    soft::image image() const { return {sprite.data(), 64, 64, 64, format}; }
};

// The rate is pixels times iterations over the time, then inverted: 120,000 pixels in 1.2 ms per
// iteration reads as 10n.
void per_pixel(benchmark::State& state, double pixels) {
    state.counters["per_pixel"] = benchmark::Counter(
        pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr SDL_FRect k_fill = {100.5f, 80.5f, 400, 300};
constexpr SDL_Color k_fill_colour = {30, 60, 200, 110};

void soft_canvas_fill_sdl(benchmark::State& state) {
    stage s;
    // A renderer starts with blending off, and the fill would then overwrite the surface and
    // ignore the alpha of 110.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(s.renderer, k_fill_colour.r, k_fill_colour.g, k_fill_colour.b,
                           k_fill_colour.a);
    for (auto _ : state) {
        SDL_RenderFillRectF(s.renderer, &k_fill);
        // SDL may queue draw commands; the flush makes the drawing itself happen inside the
        // measure.
        SDL_RenderFlush(s.renderer);
    }
    per_pixel(state, 400.0 * 300.0);
}

void soft_canvas_fill_soft(benchmark::State& state) {
    stage s;
    const soft::canvas c = s.canvas();
    for (auto _ : state) {
        soft::blend_fill(c, k_fill, k_fill_colour);
        // Makes the compiler treat the written pixels as read, so that the drawing cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    per_pixel(state, 400.0 * 300.0);
}

struct sprite_case {
    float x, y, w, h;
    bool mirrored;
    SDL_Color tint;
    // Counts only what lands on the canvas: the sprite at x = -128 shows 128 of its 256 columns,
    // so 32,768 pixels.
    double covered;  // pixels on the canvas
};

// state.range(0) picks one.
const sprite_case k_sprites[] = {
    {300, 200, 256, 256, false, {255, 255, 255, 255}, 256.0 * 256},   // scaled
    {300, 200, 256, 256, false, {255, 160, 90, 180}, 256.0 * 256},    // scaled, tinted
    {300, 200, 256, 256, true, {255, 255, 255, 255}, 256.0 * 256},    // mirrored
    {-128, 200, 256, 256, false, {255, 255, 255, 255}, 128.0 * 256},  // cut by the left edge
    {300, 200, 64, 64, false, {255, 255, 255, 255}, 64.0 * 64},       // unscaled
};

// Corners come in the order of the sprite's own top left, top right, bottom right and bottom left.
// Mirroring swaps left and right: at x = 300 and width 256, the first corner lies at 556 instead
// of 300.
void corners(const sprite_case& c, SDL_FPoint out[4]) {
    const float l = c.x, r = c.x + c.w, t = c.y, b = c.y + c.h;
    if (c.mirrored) {
        out[0] = {r, t}, out[1] = {l, t}, out[2] = {l, b}, out[3] = {r, b};
    } else {
        out[0] = {l, t}, out[1] = {r, t}, out[2] = {r, b}, out[3] = {l, b};
    }
}

void sprite_sdl(benchmark::State& state, bool figure, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    stage s(figure, format);
    const sprite_case& c = k_sprites[state.range(0)];
    SDL_FPoint p[4];
    corners(c, p);
    // SDL takes texture places as fractions from 0 to 1, where the soft side passes the source
    // rectangle in pixels.
    const SDL_Vertex v[4] = {{p[0], c.tint, {0, 0}},
                             {p[1], c.tint, {1, 0}},
                             {p[2], c.tint, {1, 1}},
                             {p[3], c.tint, {0, 1}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_RenderGeometry(s.renderer, s.texture, v, 4, idx, 6);
        SDL_RenderFlush(s.renderer);
    }
    per_pixel(state, c.covered);
}

void sprite_soft(benchmark::State& state, bool figure, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    stage s(figure, format);
    const sprite_case& c = k_sprites[state.range(0)];
    SDL_FPoint p[4];
    corners(c, p);
    const soft::canvas to = s.canvas();
    const soft::image from = s.image();
    for (auto _ : state) {
        // A refused quad fails the run, as its time would otherwise pass for a very fast draw.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!soft::draw_quad(to, from, {0, 0, 64, 64}, p, c.tint)) {
            state.SkipWithError("declined");
            break;
        }
        benchmark::ClobberMemory();
    }
    per_pixel(state, c.covered);
}

void soft_canvas_sprite_sdl(benchmark::State& state) {
    sprite_sdl(state, false);
}
void soft_canvas_sprite_soft(benchmark::State& state) {
    sprite_soft(state, false);
}
void soft_canvas_sprite_sdl_figure(benchmark::State& state) {
    sprite_sdl(state, true);
}
void soft_canvas_sprite_soft_figure(benchmark::State& state) {
    sprite_soft(state, true);
}

void soft_canvas_sprite_sdl_abgr(benchmark::State& state) {
    sprite_sdl(state, false, SDL_PIXELFORMAT_ABGR8888);
}
void soft_canvas_sprite_soft_abgr(benchmark::State& state) {
    sprite_soft(state, false, SDL_PIXELFORMAT_ABGR8888);
}
void soft_canvas_sprite_sdl_figure_abgr(benchmark::State& state) {
    sprite_sdl(state, true, SDL_PIXELFORMAT_ABGR8888);
}
void soft_canvas_sprite_soft_figure_abgr(benchmark::State& state) {
    sprite_soft(state, true, SDL_PIXELFORMAT_ABGR8888);
}

BENCHMARK(soft_canvas_fill_sdl);
BENCHMARK(soft_canvas_fill_soft);
// Both ends are included, so this runs rows 0 to 4 of k_sprites. The index is not checked, so the
// range here and in the lines below must follow the table's length.
BENCHMARK(soft_canvas_sprite_sdl)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_soft)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_sdl_figure)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_soft_figure)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_sdl_abgr)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_soft_abgr)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_sdl_figure_abgr)->DenseRange(0, 4);
BENCHMARK(soft_canvas_sprite_soft_figure_abgr)->DenseRange(0, 4);

}  // namespace
