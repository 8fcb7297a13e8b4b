// The software canvas against SDL itself: every case is drawn once by SDL's software renderer
// onto an RGB888 surface of random pixels and once by soft:: onto a copy, and the two must
// agree in every 32-bit word. Sprites come from textures of random pixels whose alpha is 0,
// 255 or anything between, in each format the painter reads (ARGB8888, and ABGR8888 as SDL
// keeps an image loaded with red first), which SDL blends through different blitters; the
// tables pin the shapes the painter sends (scaled, mirrored, tinted, cut by each edge,
// outside) and say which the fast path must take; the random runs (fixed seed) sweep
// positions, sizes and colours.
#include "frontend/render/soft_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kairon::frontend::soft {
namespace {

constexpr int k_w = 320, k_h = 200;

// An RGB888 surface with SDL's software renderer on it, and the same pixels as a canvas.
class target {
public:
    target(int w, int h) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        m_copy.resize(static_cast<std::size_t>(w) * h);
    }
    ~target() {
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    target(const target&) = delete;
    target& operator=(const target&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    SDL_Renderer* renderer() const { return m_renderer; }
    canvas copy() { return {m_copy.data(), m_surface->w, m_surface->w, m_surface->h}; }

    // Both pictures the same pixels (the unused top byte too).
    template <class F>
    void fill(F pixel) {
        for (int y = 0; y < m_surface->h; ++y)
            for (int x = 0; x < m_surface->w; ++x) at(x, y) = copy_at(x, y) = pixel(x, y);
    }

    // The first pixel where the two differ, or "" when none does.
    std::string difference() {
        for (int y = 0; y < m_surface->h; ++y)
            for (int x = 0; x < m_surface->w; ++x)
                if (at(x, y) != copy_at(x, y)) {
                    std::ostringstream o;
                    o << "at (" << x << ", " << y << ") SDL 0x" << std::hex << at(x, y)
                      << ", soft 0x" << copy_at(x, y);
                    return o.str();
                }
        return "";
    }

private:
    Uint32& at(int x, int y) {
        return static_cast<Uint32*>(m_surface->pixels)[y * (m_surface->pitch / 4) + x];
    }
    Uint32& copy_at(int x, int y) { return m_copy[static_cast<std::size_t>(y) * m_surface->w + x]; }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<Uint32> m_copy;
};

// The texture formats drawn: the same 32-bit words read either way round.
const Uint32 k_formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888};

Uint32 random_word(std::mt19937& rng) {
    return static_cast<Uint32>(rng());
}

// A texture's pixels: alpha clear, opaque or between, a third each.
std::vector<Uint32> sprite_pixels(int w, int h, std::mt19937& rng) {
    std::vector<Uint32> p(static_cast<std::size_t>(w) * h);
    for (Uint32& v : p) {
        const Uint32 kind = rng() % 3;
        const Uint32 a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
        v = a << 24 | (random_word(rng) & 0xffffff);
    }
    return p;
}

struct quad {
    float x, y, w, h;  // where the region lands, in pixels
    bool mirrored;
};

void corners_of(const quad& q, SDL_FPoint out[4]) {
    const float l = q.x, r = q.x + q.w, t = q.y, b = q.y + q.h;
    if (q.mirrored) {
        out[0] = {r, t}, out[1] = {l, t}, out[2] = {l, b}, out[3] = {r, b};
    } else {
        out[0] = {l, t}, out[1] = {r, t}, out[2] = {r, b}, out[3] = {l, b};
    }
}

struct outcome {
    bool drawn = false;
    std::string difference;  // "" when SDL and soft:: agree everywhere
};

// One quad drawn by SDL (one SDL_RenderGeometry call, as the painter sends it) and by
// draw_quad, from a texture of the given format holding `texels`; where draw_quad declines,
// the copy must be untouched, so SDL's picture is compared with the picture from before.
outcome draw_both(target& t, Uint32 format, const std::vector<Uint32>& texels, int tw, int th,
                  const SDL_Rect& src, const SDL_FPoint corners[4], SDL_Color tint,
                  bool nearest = true) {
    outcome o;
    SDL_Texture* tex = SDL_CreateTexture(t.renderer(), format, SDL_TEXTUREACCESS_STATIC, tw, th);
    if (!tex) {
        o.difference = SDL_GetError();
        return o;
    }
    SDL_UpdateTexture(tex, nullptr, texels.data(), tw * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const float u0 = static_cast<float>(src.x) / static_cast<float>(tw),
                u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(th),
                v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    const SDL_Vertex v[4] = {{corners[0], tint, {u0, v0}},
                             {corners[1], tint, {u1, v0}},
                             {corners[2], tint, {u1, v1}},
                             {corners[3], tint, {u0, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    std::vector<Uint32> before;
    const canvas c = t.copy();
    before.assign(c.pixels, c.pixels + static_cast<std::size_t>(c.w) * c.h);
    o.drawn = draw_quad(c, {texels.data(), tw, tw, th, format}, src, corners, tint, nearest);
    if (!o.drawn && std::memcmp(before.data(), c.pixels, before.size() * 4) != 0)
        o.difference = "declined, but drew";
    SDL_RenderGeometry(t.renderer(), tex, v, 4, idx, 6);
    SDL_RenderFlush(t.renderer());
    SDL_DestroyTexture(tex);
    if (o.difference.empty() && o.drawn) o.difference = t.difference();
    return o;
}

constexpr SDL_Color k_white = {255, 255, 255, 255};
constexpr SDL_Color k_ghost = {255, 255, 255, 140};
constexpr SDL_Color k_red = {255, 90, 60, 255};
constexpr SDL_Color k_tinted_ghost = {200, 255, 30, 77};

struct quad_case {
    const char* name;
    int tw, th;  // the texture's size
    SDL_Rect src;
    quad at;
    SDL_Color tint;
};

// The painter's usual sprites: each must take the fast path and match SDL.
const quad_case k_drawn[] = {
    {"same size", 16, 12, {0, 0, 16, 12}, {40, 30, 16, 12, false}, k_white},
    {"same size, see-through", 16, 12, {0, 0, 16, 12}, {40, 30, 16, 12, false}, k_ghost},
    {"same size, tinted", 16, 12, {0, 0, 16, 12}, {40, 30, 16, 12, false}, k_red},
    {"same size, fractional corners",
     16,
     12,
     {0, 0, 16, 12},
     {40.7f, 30.2f, 16, 12, false},
     k_white},
    {"scaled up", 16, 12, {0, 0, 16, 12}, {10, 10, 48, 37, false}, k_white},
    {"scaled up, tinted see-through",
     16,
     12,
     {0, 0, 16, 12},
     {10, 10, 48, 37, false},
     k_tinted_ghost},
    {"scaled down", 40, 30, {0, 0, 40, 30}, {100, 50, 13, 11, false}, k_white},
    {"scaled down, see-through", 40, 30, {0, 0, 40, 30}, {100, 50, 13, 11, false}, k_ghost},
    {"stretched one way only", 16, 12, {0, 0, 16, 12}, {10, 10, 16, 30, false}, k_white},
    {"region of a sheet", 64, 32, {13, 5, 9, 7}, {60.4f, 70.9f, 27.3f, 21.1f, false}, k_red},
    {"region whose uv SDL rounds down", 22, 9, {13, 2, 5, 4}, {50, 50, 20, 16, false}, k_white},
    {"fractional corners", 16, 12, {0, 0, 16, 12}, {10.6f, 20.3f, 33.7f, 17.2f, false}, k_white},
    {"one-pixel image", 1, 1, {0, 0, 1, 1}, {5.5f, 6.5f, 7, 5, false}, k_tinted_ghost},
    {"one-pixel region", 8, 8, {3, 4, 1, 1}, {20, 20, 9, 9, false}, k_white},
    {"wider than the canvas", 16, 12, {0, 0, 16, 12}, {-50, 20, 420, 30, false}, k_white},
    {"cut by the left edge", 16, 12, {0, 0, 16, 12}, {-20.5f, 40, 48, 36, false}, k_white},
    {"cut by the left edge, tinted",
     16,
     12,
     {0, 0, 16, 12},
     {-20.5f, 40, 48, 36, false},
     k_tinted_ghost},
    {"cut by the left edge, same size", 16, 12, {0, 0, 16, 12}, {-7, 40, 16, 12, false}, k_white},
    {"cut by the right edge", 16, 12, {0, 0, 16, 12}, {300, 40, 48, 36, false}, k_white},
    {"cut by the right edge, see-through",
     16,
     12,
     {0, 0, 16, 12},
     {300, 40, 48, 36, false},
     k_ghost},
    {"cut by the top edge", 16, 12, {0, 0, 16, 12}, {40, -15.25f, 48, 36, false}, k_white},
    {"cut by the top edge, same size", 16, 12, {0, 0, 16, 12}, {40, -5, 16, 12, false}, k_red},
    {"cut by the bottom edge", 16, 12, {0, 0, 16, 12}, {40, 180, 48, 36, false}, k_white},
    {"cut by the bottom edge, tinted", 16, 12, {0, 0, 16, 12}, {40, 180, 48, 36, false}, k_red},
    {"cut by a corner", 16, 12, {0, 0, 16, 12}, {-10, -10, 30, 30, false}, k_white},
    {"wholly outside", 16, 12, {0, 0, 16, 12}, {400, 40, 48, 36, false}, k_white},
    {"wholly outside, above", 16, 12, {0, 0, 16, 12}, {40, -80, 48, 36, false}, k_white},
    {"mirrored, same size", 16, 12, {0, 0, 16, 12}, {40, 30, 16, 12, true}, k_white},
    {"mirrored, scaled up", 16, 12, {0, 0, 16, 12}, {40, 30, 45, 33, true}, k_white},
    {"mirrored, scaled down, see-through", 40, 30, {0, 0, 40, 30}, {40, 30, 17, 13, true}, k_ghost},
    {"mirrored, tinted, fractional",
     16,
     12,
     {0, 0, 16, 12},
     {40.5f, 30.7f, 31.4f, 20.2f, true},
     k_red},
    {"mirrored region of a sheet", 64, 32, {13, 5, 9, 7}, {60, 70, 27, 21, true}, k_tinted_ghost},
    {"mirrored, cut by the left edge", 16, 12, {0, 0, 16, 12}, {-20.5f, 40, 48, 36, true}, k_white},
    {"mirrored, cut by the right edge", 16, 12, {0, 0, 16, 12}, {300, 40, 48, 36, true}, k_red},
    {"mirrored, cut by the top and bottom",
     16,
     12,
     {0, 0, 16, 12},
     {40, -10, 48, 230, true},
     k_white},
    {"mirrored, wholly outside", 16, 12, {0, 0, 16, 12}, {-100, 40, 48, 36, true}, k_white},
    {"mirrored one-pixel image", 1, 1, {0, 0, 1, 1}, {5, 6, 7, 5, true}, k_white},
};

TEST(soft_canvas, the_painters_sprites_are_drawn_as_sdl_draws_them) {
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    std::mt19937 rng(7);
    for (const Uint32 format : k_formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        for (const quad_case& c : k_drawn) {
            SCOPED_TRACE(c.name);
            t.fill([&](int, int) { return random_word(rng); });
            const std::vector<Uint32> texels = sprite_pixels(c.tw, c.th, rng);
            SDL_FPoint corners[4];
            corners_of(c.at, corners);
            const outcome o = draw_both(t, format, texels, c.tw, c.th, c.src, corners, c.tint);
            EXPECT_TRUE(o.drawn);
            EXPECT_EQ(o.difference, "");
        }
    }
}

TEST(soft_canvas, quads_sdl_draws_some_other_way_are_left_to_sdl) {
    struct declined {
        const char* name;
        SDL_FPoint corners[4];
        SDL_Rect src;
    };
    const declined cases[] = {
        // Turned: SDL rasterises two triangles.
        {"turned", {{50, 40}, {70, 45}, {65, 65}, {45, 60}}, {0, 0, 16, 12}},
        // Upside down: the painter never sends one.
        {"upside down", {{40, 60}, {60, 60}, {60, 40}, {40, 40}}, {0, 0, 16, 12}},
        // Under a pixel wide once truncated: SDL scales to nothing, or past the canvas.
        {"under a pixel wide",
         {{40.2f, 40}, {40.9f, 40}, {40.9f, 60}, {40.2f, 60}},
         {0, 0, 16, 12}},
        // 13/22 times 22 comes out under 13: SDL takes the region as empty and fills the rectangle.
        {"a region SDL finds empty", {{40, 40}, {60, 40}, {60, 60}, {40, 60}}, {12, 0, 1, 1}},
        {"zero wide", {{40, 40}, {40, 40}, {40, 60}, {40, 60}}, {0, 0, 16, 12}},
    };
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    std::mt19937 rng(11);
    for (const Uint32 format : k_formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        for (const declined& c : cases) {
            SCOPED_TRACE(c.name);
            t.fill([&](int, int) { return random_word(rng); });
            const std::vector<Uint32> texels = sprite_pixels(22, 12, rng);
            const outcome o = draw_both(t, format, texels, 22, 12, c.src, c.corners, k_white);
            EXPECT_FALSE(o.drawn);
            EXPECT_EQ(o.difference, "");
        }
    }
}

// Formats with the alpha byte elsewhere, or none: SDL reads them otherwise, so they are its own.
TEST(soft_canvas, textures_of_other_formats_are_left_to_sdl) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_BGRA8888,
                              SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGR888};
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    std::mt19937 rng(13);
    for (const Uint32 format : formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        t.fill([&](int, int) { return random_word(rng); });
        const std::vector<Uint32> texels = sprite_pixels(16, 12, rng);
        SDL_FPoint corners[4];
        corners_of({40, 30, 16, 12, false}, corners);
        const outcome o = draw_both(t, format, texels, 16, 12, {0, 0, 16, 12}, corners, k_white);
        EXPECT_FALSE(o.drawn);
        EXPECT_EQ(o.difference, "");
    }
}

// Text is filtered when scaled: drawn here only where SDL copies it at its own size.
TEST(soft_canvas, a_linearly_scaled_texture_is_drawn_only_at_its_own_size) {
    struct linear_case {
        const char* name;
        quad at;
        SDL_Color tint;
        bool drawn;
    };
    const linear_case cases[] = {
        {"own size", {40, 30, 16, 12, false}, k_white, true},
        {"own size, faded", {40.5f, 30.25f, 16, 12, false}, k_ghost, true},
        {"own size, tinted, cut by the left edge", {-5, 30, 16, 12, false}, k_red, true},
        {"a pixel short once truncated", {40, 30, 15.99f, 12, false}, k_white, false},
        {"scaled up", {40, 30, 32, 24, false}, k_white, false},
        {"mirrored at its own size", {40, 30, 16, 12, true}, k_white, false},
    };
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    std::mt19937 rng(5);
    for (const Uint32 format : k_formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        for (const linear_case& c : cases) {
            SCOPED_TRACE(c.name);
            t.fill([&](int, int) { return random_word(rng); });
            const std::vector<Uint32> texels = sprite_pixels(16, 12, rng);
            SDL_FPoint corners[4];
            corners_of(c.at, corners);
            const outcome o =
                draw_both(t, format, texels, 16, 12, {0, 0, 16, 12}, corners, c.tint, false);
            EXPECT_EQ(o.drawn, c.drawn);
            EXPECT_EQ(o.difference, "");
        }
    }
}

TEST(soft_canvas, random_quads_match_sdl_to_the_bit) {
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    for (const Uint32 format : k_formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        std::mt19937 rng(2027);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        t.fill([&](int, int) { return random_word(rng); });
        for (int n = 0; n < 3000; ++n) {
            const int tw = 1 + static_cast<int>(rng() % 48), th = 1 + static_cast<int>(rng() % 48);
            const std::vector<Uint32> texels = sprite_pixels(tw, th, rng);
            // Regions at least two texels a side: SDL never finds those empty.
            SDL_Rect src{0, 0, tw, th};
            if (tw > 2 && rng() % 2) {
                src.w = 2 + static_cast<int>(rng() % static_cast<unsigned>(tw - 2));
                src.x = static_cast<int>(rng() % static_cast<unsigned>(tw - src.w + 1));
            }
            if (th > 2 && rng() % 2) {
                src.h = 2 + static_cast<int>(rng() % static_cast<unsigned>(th - 2));
                src.y = static_cast<int>(rng() % static_cast<unsigned>(th - src.h + 1));
            }
            // Same size, a quarter of the time, or scaled from a third to three times; at least a
            // pixel a side; anywhere from well off the left or top to past the right or bottom.
            const bool same = rng() % 4 == 0;
            const float sx = same ? 1.0f : 0.33f + 2.67f * unit(rng);
            const float sy = same ? 1.0f : 0.33f + 2.67f * unit(rng);
            quad q{};
            q.w = std::max(1.0f, static_cast<float>(src.w) * sx);
            q.h = std::max(1.0f, static_cast<float>(src.h) * sy);
            q.x = -q.w - 8 + (k_w + q.w + 16) * unit(rng);
            q.y = -q.h - 8 + (k_h + q.h + 16) * unit(rng);
            if (rng() % 2) q.x = static_cast<float>(static_cast<int>(q.x));
            q.mirrored = rng() % 3 == 0;
            SDL_Color tint = k_white;
            switch (rng() % 3) {
                case 0:
                    break;
                case 1:
                    tint.a = static_cast<Uint8>(1 + rng() % 255);
                    break;
                default:
                    tint = {static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                            static_cast<Uint8>(rng()), static_cast<Uint8>(1 + rng() % 255)};
            }
            SDL_FPoint corners[4];
            corners_of(q, corners);
            const outcome o = draw_both(t, format, texels, tw, th, src, corners, tint);
            ASSERT_TRUE(o.drawn && o.difference.empty())
                << "case " << n << ": " << (o.drawn ? o.difference : "declined") << "; texture "
                << tw << "x" << th << ", region " << src.x << "," << src.y << " " << src.w << "x"
                << src.h << ", at " << q.x << "," << q.y << " " << q.w << "x" << q.h
                << (q.mirrored ? " mirrored" : "") << ", tint " << int(tint.r) << "," << int(tint.g)
                << "," << int(tint.b) << "," << int(tint.a);
        }
    }
}

// One fill by SDL (draw colour c, blended) and by blend_fill.
std::string fill_both(target& t, const SDL_FRect& r, SDL_Color c) {
    SDL_SetRenderDrawBlendMode(t.renderer(), SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(t.renderer(), c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(t.renderer(), &r);
    SDL_RenderFlush(t.renderer());
    blend_fill(t.copy(), r, c);
    return t.difference();
}

TEST(soft_canvas, see_through_fills_cover_and_round_as_sdl_does) {
    const SDL_FRect rects[] = {
        {10, 10, 50, 30},               // whole pixels
        {10.7f, 10.2f, 50.9f, 30.99f},  // each part truncated
        {-5.5f, 20, 30, 10},            // cut by the left edge, truncated toward zero
        {300, 20, 40, 10},              // the right edge
        {40, -3.9f, 20, 10},            // the top edge
        {40, 195, 20, 40},              // the bottom edge
        {-10, -10, 400, 300},           // the whole canvas and more
        {100, 100, 0.3f, 0.2f},         // under a pixel: still one
        {100, 100, -4, 3},              // negative size: one pixel wide
        {319.9f, 199.9f, 5, 5},         // the last pixel
        {400, 20, 10, 10},              // wholly outside
        {-20, 20, 10, 10},
    };
    target t(k_w, k_h);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    std::mt19937 rng(5);
    t.fill([&](int, int) { return random_word(rng); });
    for (const SDL_FRect& r : rects) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) +
                     "x" + std::to_string(r.h));
        EXPECT_EQ(fill_both(t, r, {200, 40, 90, 100}), "");
    }
    std::uniform_real_distribution<float> pos(-30.0f, 340.0f), size(-2.0f, 80.0f);
    for (int n = 0; n < 2000; ++n) {
        const SDL_FRect r{pos(rng), pos(rng) * 0.6f, size(rng), size(rng)};
        const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()),
                          static_cast<Uint8>(rng()), static_cast<Uint8>(rng())};
        const std::string d = fill_both(t, r, c);
        ASSERT_EQ(d, "") << "fill " << n << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                         << ", colour " << int(c.r) << "," << int(c.g) << "," << int(c.b) << ","
                         << int(c.a);
    }
}

TEST(soft_canvas, every_alpha_blends_every_channel_value_as_sdl_does) {
    // Every pair of red and green values, with blue and the top byte varied, under each alpha.
    target t(256, 256);
    ASSERT_TRUE(t.ok()) << SDL_GetError();
    const SDL_FRect all{0, 0, 256, 256};
    for (int a = 0; a < 256; ++a) {
        t.fill([](int x, int y) {
            return static_cast<Uint32>((x ^ y) << 24 | x << 16 | y << 8 | ((x * 7 + y) & 0xff));
        });
        const SDL_Color c{static_cast<Uint8>(a * 37), static_cast<Uint8>(255 - a),
                          static_cast<Uint8>(a * 11 + 3), static_cast<Uint8>(a)};
        ASSERT_EQ(fill_both(t, all, c), "") << "alpha " << a;
    }
}

}  // namespace
}  // namespace kairon::frontend::soft
