// SDL 2.26.5's software renderer, retraced. A textured quad that forms an upright rectangle
// becomes SDL_RenderCopyF (source rect from uv times the texture's size, truncated; the
// destination's x, y, w, h truncated one by one), then:
//   same size:             SDL_BlitSurface, cut by the surface's edges;
//   scaled, wholly inside: SDL_BlitScaled straight onto the surface;
//   scaled, cut by an edge: scaled unblended into a surface of the full destination's size,
//                          that then blitted, cut, like the first.
// Scaling samples source column (incx / 2 + i * incx) >> 16 with incx = (src_w << 16) / dst_w,
// and rows alike. The blit is SDL_blit_A.c's pixel-alpha blend (>> 8 rounding) when it is a
// plain blend of an unscaled surface, and the generic blitter's (modulate, premultiply, blend,
// each / 255) otherwise. The intermediate surface takes the texture's own format, so an
// ABGR8888 texture reaches the canvas as an ABGR8888 surface in every case: the generic
// blitter then rounds as for ARGB8888 with red and blue read the other way round, but the
// pixel-alpha blend is another one (RGB to BGR, plain C, a weighted mean over 256). A mirrored
// quad is not seen as a rectangle; its two triangles are rasterised, which fills the rectangle
// of truncated corners and samples each pixel's centre through the affine map of the corners
// (the far texel row and column stepped back by one), then blends as the generic blitter does.
#include "frontend/render/soft_canvas.h"

#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kairon::frontend::soft {
namespace {

// Exact x / 255 for every x up to 65535.
constexpr Uint32 div255(Uint32 x) {
    return (x * 0x8081u) >> 23;
}

// A C cast of a float to int as x86-64 does it (cvttss2si): out of range or NaN is INT_MIN.
int to_int(float f) {
    if (f >= -2147483648.0f && f < 2147483648.0f) return static_cast<int>(f);
    return INT32_MIN;
}

// int arithmetic that wraps, as SDL's rect maths does on overflow.
int wrap_add(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// SDL_IntersectRect against the canvas: false when nothing is left.
bool clip_to(const canvas& to, SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return false;
    int lo = r.x > 0 ? r.x : 0;
    int hi = wrap_add(r.x, r.w);
    if (hi > to.w) hi = to.w;
    r.x = lo;
    r.w = hi - lo;
    lo = r.y > 0 ? r.y : 0;
    hi = wrap_add(r.y, r.h);
    if (hi > to.h) hi = to.h;
    r.y = lo;
    r.h = hi - lo;
    return r.w > 0 && r.h > 0;
}

// The generic blitter with modulation: the source colour and alpha modulated, the colour
// premultiplied by that alpha, blended over the destination; the top byte comes out zero.
struct tint_mod {
    Uint32 r, g, b, a;
};

inline Uint32 blend_tinted(Uint32 s, Uint32 d, const tint_mod& m) {
    const Uint32 a = div255((s >> 24) * m.a);
    const Uint32 ia = 255 - a;
    const Uint32 r = div255(div255(((s >> 16) & 0xff) * m.r) * a) + div255(ia * ((d >> 16) & 0xff));
    const Uint32 g = div255(div255(((s >> 8) & 0xff) * m.g) * a) + div255(ia * ((d >> 8) & 0xff));
    const Uint32 b = div255(div255((s & 0xff) * m.b) * a) + div255(ia * (d & 0xff));
    return r << 16 | g << 8 | b;
}

// An ABGR8888 pixel as the ARGB8888 one of the same colour: red and blue exchanged.
inline Uint32 swap_rb(Uint32 s) {
    return (s & 0xff00ff00u) | (s >> 16 & 0xffu) | (s & 0xffu) << 16;
}

// SDL_blit_A.c's ARGB-to-RGB pixel-alpha blend: clear pixels leave the destination as it is,
// opaque ones are copied whole, the rest blend every byte (the top one too) rounding down.
inline Uint32 blend_plain(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 ia = 255 - a;
    Uint32 out = ((a * 255 >> 8) + ((d >> 24) * ia >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xff) * a >> 8) + (((d >> shift) & 0xff) * ia >> 8)) << shift;
    return out;
}

// SDL_blit_A.c's RGB-to-BGR pixel-alpha blend (an ABGR8888 source, here already in the
// destination's order): clear and opaque pixels as above; the rest take a / 256 of the source
// colour and (256 - a) / 256 of the destination's, rounding down, and the top byte
// a + d * (255 - a) / 256.
inline Uint32 blend_crossed(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 ia = 256 - a;
    Uint32 out = (a + ((d >> 24) * (255 - a) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 0xff) * a + ((d >> shift) & 0xff) * ia) >> 8) << shift;
    return out;
}

// The generic blitter's blend, SDL_blit_A.c's pixel-alpha one for the source's channel order
// (ARGB: blend_plain; ABGR: blend_crossed).
enum class mix { tinted, plain };

// What to draw: destination pixels [x0, x1) x [y0, y1) of the canvas, each from source pixel
// (cols[x - x0], rows[y - y0]) of the image, or (col0 + x - x0, rows[y - y0]) when cols is null.
struct job {
    int x0, x1, y0, y1;
    const int* cols;
    int col0;
    const int* rows;
};

std::vector<Uint32>& gathered() {
    thread_local std::vector<Uint32> line;
    return line;
}

#if defined(__SSE2__)
// Each pixel turned by half a word puts red and blue where the other was; green and alpha are
// kept from the pixel as it was.
inline __m128i swap_rb_4(__m128i s) {
    const __m128i turned = _mm_or_si128(_mm_slli_epi32(s, 16), _mm_srli_epi32(s, 16));
    const __m128i rb = _mm_set1_epi32(0x00ff00ff);
    return _mm_or_si128(_mm_and_si128(turned, rb), _mm_andnot_si128(rb, s));
}

inline __m128i div255_epu16(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels as 16-bit lanes (b, g, r, a each). Unmodulated, the source is its own tint.
template <bool modulated>
inline __m128i blend_tinted_2(__m128i s, __m128i d, __m128i m) {
    const __m128i t = modulated ? div255_epu16(_mm_mullo_epi16(s, m)) : s;
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
    const __m128i p = div255_epu16(_mm_mullo_epi16(t, a));
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(p, div255_epu16(_mm_mullo_epi16(d, ia)));
}

// Four pixels. Sprites come in runs of clear and of opaque pixels: a group all of one kind
// gives the destination, or the source, with the top byte cleared, as the full sum would. A
// source still in ABGR order (`swap`) is turned round only where it is not all clear.
template <bool modulated, bool swap>
inline __m128i blend_tinted_4(__m128i s, __m128i d, __m128i m) {
    const __m128i z = _mm_setzero_si128();
    const __m128i rgb = _mm_set1_epi32(0x00ffffff);
    const __m128i a = _mm_srli_epi32(s, 24);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, z)) == 0xffff) return _mm_and_si128(d, rgb);
    if constexpr (swap) s = swap_rb_4(s);
    if (!modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff)
        return _mm_and_si128(s, rgb);
    const __m128i lo =
        blend_tinted_2<modulated>(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z), m);
    const __m128i hi =
        blend_tinted_2<modulated>(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z), m);
    return _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
}

inline __m128i blend_plain_2(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The alpha byte is weighed by 255, the colours by alpha; the destination by 255 - alpha.
    const __m128i sa = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    const __m128i ia = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sa), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, ia), 8));
}

inline __m128i blend_crossed_2(__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The colours are weighed by alpha, the alpha byte by 256; the destination's colours by
    // 256 - alpha, its top byte by 255 - alpha. No sum passes 65279.
    const __m128i sa = _mm_or_si128(_mm_and_si128(a, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                    _mm_set_epi16(256, 0, 0, 0, 256, 0, 0, 0));
    const __m128i ia = _mm_sub_epi16(_mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256), a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, sa), _mm_mullo_epi16(d, ia)), 8);
}

template <bool crossed, bool swap>
inline __m128i blend_plain_4(__m128i s, __m128i d) {
    const __m128i z = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, z);
    const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(clear) == 0xffff) return d;
    if constexpr (swap) s = swap_rb_4(s);
    if (_mm_movemask_epi8(opaque) == 0xffff) return s;
    const __m128i sl = _mm_unpacklo_epi8(s, z), dl = _mm_unpacklo_epi8(d, z);
    const __m128i sh = _mm_unpackhi_epi8(s, z), dh = _mm_unpackhi_epi8(d, z);
    const __m128i lo = crossed ? blend_crossed_2(sl, dl) : blend_plain_2(sl, dl);
    const __m128i hi = crossed ? blend_crossed_2(sh, dh) : blend_plain_2(sh, dh);
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)),
                        _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed));
}
#endif

// One destination row over n source pixels. The source is in ABGR order (`crossed`): still,
// when `swap`, else turned round already as it was gathered.
template <mix how, bool modulated, bool crossed, bool swap>
void blend_row(Uint32* d, const Uint32* s, int n, const tint_mod& m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mod =
        _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                      static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                      static_cast<short>(m.g), static_cast<short>(m.b));
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        const __m128i dv = _mm_loadu_si128(dp);
        if constexpr (how == mix::tinted) {
            _mm_storeu_si128(dp, blend_tinted_4<modulated, swap>(sv, dv, mod));
        } else {
            _mm_storeu_si128(dp, blend_plain_4<crossed, swap>(sv, dv));
        }
    }
#endif
    for (; i < n; ++i) {
        const Uint32 sp = swap ? swap_rb(s[i]) : s[i];
        if constexpr (how == mix::tinted) {
            d[i] = blend_tinted(sp, d[i], m);
        } else if constexpr (crossed) {
            d[i] = blend_crossed(sp, d[i]);
        } else {
            d[i] = blend_plain(sp, d[i]);
        }
    }
}

// Every destination row blends a contiguous run of source pixels: the image's own row when
// the columns are, else the row's sampled pixels gathered once (and kept for the next
// destination rows while they sample the same source row, as a sprite scaled up does). An
// ABGR8888 source (`crossed`) has red and blue exchanged as it is read: a gathered row once,
// as it is gathered.
template <mix how, bool modulated, bool crossed>
void run(const canvas& to, const image& from, const job& j, const tint_mod& m) {
    const int n = j.x1 - j.x0;
    std::vector<Uint32>& line = gathered();
    if (j.cols) line.resize(static_cast<std::size_t>(n));
    int last_row = -1;
    for (int y = j.y0; y < j.y1; ++y) {
        Uint32* d = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + j.x0;
        const int source_row = j.rows[y - j.y0];
        const Uint32* row = from.pixels + static_cast<std::ptrdiff_t>(source_row) * from.pitch;
        if (!j.cols) {
            blend_row<how, modulated, crossed, crossed>(d, row + j.col0, n, m);
            continue;
        }
        if (source_row != last_row) {
            Uint32* g = line.data();
            for (int i = 0; i < n; ++i) g[i] = row[j.cols[i]];
            if constexpr (crossed) {
                int i = 0;
#if defined(__SSE2__)
                for (; i + 4 <= n; i += 4) {
                    __m128i* p = reinterpret_cast<__m128i*>(g + i);
                    _mm_storeu_si128(p, swap_rb_4(_mm_loadu_si128(p)));
                }
#endif
                for (; i < n; ++i) g[i] = swap_rb(g[i]);
            }
            last_row = source_row;
        }
        blend_row<how, modulated, crossed, false>(d, line.data(), n, m);
    }
}

template <bool crossed>
void draw_in(const canvas& to, const image& from, const job& j, mix how, SDL_Color tint) {
    const tint_mod m{tint.r, tint.g, tint.b, tint.a};
    // Modulating by 255 leaves a channel as it is: the step is skipped for opaque white.
    const bool modulated = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (how == mix::plain)
        run<mix::plain, false, crossed>(to, from, j, m);
    else if (modulated)
        run<mix::tinted, true, crossed>(to, from, j, m);
    else
        run<mix::tinted, false, crossed>(to, from, j, m);
}

bool is_abgr(const image& from) {
    return from.format == SDL_PIXELFORMAT_ABGR8888;
}

void draw(const canvas& to, const image& from, const job& j, mix how, SDL_Color tint) {
    if (is_abgr(from))
        draw_in<true>(to, from, j, how, tint);
    else
        draw_in<false>(to, from, j, how, tint);
}

// Scratch for the per-column and per-row source offsets, kept between calls.
std::vector<int>& scratch(int which) {
    thread_local std::vector<int> buffers[2];
    return buffers[which];
}

// The product of a uv and a texture size as a float, as SDL computes it: rounded to float,
// never fused with what follows.
float times(float u, int size) {
    volatile float p = u * static_cast<float>(size);
    return p;
}

// Corners within this reach keep every integer the triangle rasteriser computes in range.
constexpr float k_reach = 4096.0f;
constexpr int k_largest = 8192;  // the largest destination side taken, in pixels

// The two triangles of a mirrored quad, as SDL_SW_BlitTriangle fills them.
bool draw_mirrored(const canvas& to, const image& from, const SDL_FPoint c[4], int u0, int v0,
                   int u1, int v1, SDL_Color tint) {
    // Vertices truncated to whole pixels; corner 0 is the right edge.
    const int xr = static_cast<int>(c[0].x), xl = static_cast<int>(c[1].x);
    const int yt = static_cast<int>(c[0].y), yb = static_cast<int>(c[2].y);
    if (xr <= xl || yb <= yt) return true;  // flat: SDL draws nothing
    if (u1 <= u0 || v1 <= v0) return false;
    // The far texel column and row are stepped back so interpolation stays inside.
    const std::int64_t du = u1 - 1 - u0, dv = v1 - 1 - v0;
    SDL_Rect box{xl, yt, xr - xl, yb - yt};
    if (!clip_to(to, box)) return true;
    std::vector<int>& cols = scratch(0);
    std::vector<int>& rows = scratch(1);
    cols.resize(static_cast<std::size_t>(box.w));
    rows.resize(static_cast<std::size_t>(box.h));
    // Each pixel is sampled at its centre (2x + 1 in half pixels): u runs from u0 at the right
    // edge to u1 - 1 at the left, rounded down; v from v0 at the top to v1 - 1 at the bottom.
    const std::int64_t right = xr, top = yt;
    const std::int64_t wide = 2 * (right - xl), tall = 2 * (yb - top);
    for (int i = 0; i < box.w; ++i) {
        const std::int64_t x = box.x + i;
        cols[static_cast<std::size_t>(i)] =
            u0 + static_cast<int>(du * (2 * (right - x) - 1) / wide);
    }
    for (int i = 0; i < box.h; ++i) {
        const std::int64_t y = box.y + i;
        rows[static_cast<std::size_t>(i)] = v0 + static_cast<int>(dv * (2 * (y - top) + 1) / tall);
    }
    const job j{box.x, box.x + box.w, box.y, box.y + box.h, cols.data(), 0, rows.data()};
    draw(to, from, j, mix::tinted, tint);
    return true;
}

// SDL picks its ARGB-to-RGB pixel-alpha blitter by CPU: on x86-64 it is the MMX one reproduced
// here; the C and NEON ones round otherwise, so elsewhere those blits are left to SDL. The
// RGB-to-BGR one (an ABGR8888 source) is plain C everywhere.
#if defined(__x86_64__)
constexpr bool k_pixel_alpha_known = true;
#else
constexpr bool k_pixel_alpha_known = false;
#endif

bool inside_of(const canvas& to, int x, int y, int w, int h) {
    return x >= 0 && y >= 0 && x + w <= to.w && y + h <= to.h;
}

// An upright quad as SDL_RenderCopyF.
bool draw_copy(const canvas& to, const image& from, const SDL_FPoint c[4], int sx, int sy, int sw,
               int sh, SDL_Color tint, bool nearest) {
    const float fx = c[0].x, fy = c[0].y, fw = c[2].x - fx, fh = c[2].y - fy;
    // SDL_HasIntersectionF with the viewport: nothing is queued when it says no.
    {
        if (!(fw > 0.0f) || !(fh > 0.0f)) return true;
        float lo = fx > 0.0f ? fx : 0.0f;
        float hi = fx + fw;
        if (static_cast<float>(to.w) < hi) hi = static_cast<float>(to.w);
        if (hi <= lo) return true;
        lo = fy > 0.0f ? fy : 0.0f;
        hi = fy + fh;
        if (static_cast<float>(to.h) < hi) hi = static_cast<float>(to.h);
        if (hi <= lo) return true;
    }
    const int dx = to_int(fx), dy = to_int(fy), dw = to_int(fw), dh = to_int(fh);
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (plain && !k_pixel_alpha_known && !is_abgr(from) &&
        ((sw == dw && sh == dh) || !inside_of(to, dx, dy, dw, dh)))
        return false;
    std::vector<int>& rows = scratch(1);
    if (sw == dw && sh == dh) {
        // SDL_BlitSurface: cut to the canvas, one source pixel a pixel.
        SDL_Rect box{dx, dy, dw, dh};
        if (!clip_to(to, box)) return true;
        rows.resize(static_cast<std::size_t>(box.h));
        for (int i = 0; i < box.h; ++i) rows[static_cast<std::size_t>(i)] = sy + box.y - dy + i;
        const job j{box.x,   box.x + box.w,   box.y,      box.y + box.h,
                    nullptr, sx + box.x - dx, rows.data()};
        draw(to, from, j, plain ? mix::plain : mix::tinted, tint);
        return true;
    }
    if (!nearest || dw <= 0 || dh <= 0 || dw > k_largest || dh > k_largest) return false;
    const bool inside = inside_of(to, dx, dy, dw, dh);
    // Inside, the scaled blit blends as it samples (the generic blitter); cut by an edge, the
    // sprite is scaled first and the result blitted unscaled, which takes the pixel-alpha
    // blend when nothing is tinted. Either way the same source pixels are sampled.
    const mix how = inside || !plain ? mix::tinted : mix::plain;
    SDL_Rect box{dx, dy, dw, dh};
    if (!clip_to(to, box)) return true;
    const Uint32 incx = static_cast<Uint32>((sw << 16) / dw);
    const Uint32 incy = static_cast<Uint32>((sh << 16) / dh);
    std::vector<int>& cols = scratch(0);
    cols.resize(static_cast<std::size_t>(box.w));
    rows.resize(static_cast<std::size_t>(box.h));
    for (int i = 0; i < box.w; ++i) {
        const Uint32 pos = incx / 2 + static_cast<Uint32>(box.x - dx + i) * incx;
        cols[static_cast<std::size_t>(i)] = sx + static_cast<int>(pos >> 16);
    }
    for (int i = 0; i < box.h; ++i) {
        const Uint32 pos = incy / 2 + static_cast<Uint32>(box.y - dy + i) * incy;
        rows[static_cast<std::size_t>(i)] = sy + static_cast<int>(pos >> 16);
    }
    const job j{box.x, box.x + box.w, box.y, box.y + box.h, cols.data(), 0, rows.data()};
    draw(to, from, j, how, tint);
    return true;
}

bool finite_within(float v, float reach) {
    return v > -reach && v < reach;
}

}  // namespace

void blend_fill(const canvas& to, const SDL_FRect& r, SDL_Color c) {
    const int w = to_int(r.w), h = to_int(r.h);
    SDL_Rect box{to_int(r.x), to_int(r.y), w > 1 ? w : 1, h > 1 ? h : 1};
    if (!to.pixels || !clip_to(to, box)) return;
    // SDL_BlendFillRect: the colour premultiplied once, each pixel scaled by 255 - alpha.
    const Uint32 cr = c.r * c.a / 255u, cg = c.g * c.a / 255u, cb = c.b * c.a / 255u;
    const Uint32 ia = 255u - c.a;
    const int n = box.w;
#if defined(__SSE2__)
    const __m128i keep =
        _mm_set_epi16(0, static_cast<short>(ia), static_cast<short>(ia), static_cast<short>(ia), 0,
                      static_cast<short>(ia), static_cast<short>(ia), static_cast<short>(ia));
    const __m128i add =
        _mm_set_epi16(0, static_cast<short>(cr), static_cast<short>(cg), static_cast<short>(cb), 0,
                      static_cast<short>(cr), static_cast<short>(cg), static_cast<short>(cb));
    const __m128i z = _mm_setzero_si128();
#endif
    for (int y = box.y; y < box.y + box.h; ++y) {
        Uint32* d = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch + box.x;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            __m128i* p = reinterpret_cast<__m128i*>(d + i);
            const __m128i v = _mm_loadu_si128(p);
            const __m128i lo =
                _mm_add_epi16(div255_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, z), keep)), add);
            const __m128i hi =
                _mm_add_epi16(div255_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, z), keep)), add);
            _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < n; ++i) {
            const Uint32 v = d[i];
            d[i] = (div255(ia * ((v >> 16) & 0xff)) + cr) << 16 |
                   (div255(ia * ((v >> 8) & 0xff)) + cg) << 8 | (div255(ia * (v & 0xff)) + cb);
        }
    }
}

bool draw_quad(const canvas& to, const image& from, const SDL_Rect& src,
               const SDL_FPoint corners[4], SDL_Color tint, bool nearest) {
    if (!to.pixels || !from.pixels || to.w <= 0 || to.h <= 0 || to.w > k_largest ||
        to.h > k_largest || from.w <= 0 || from.h <= 0 || from.w >= 32768 || from.h >= 32768 ||
        (from.format != SDL_PIXELFORMAT_ARGB8888 && from.format != SDL_PIXELFORMAT_ABGR8888))
        return false;
    if (tint.a == 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x > from.w - src.w || src.y > from.h - src.h)
        return false;
    const SDL_FPoint* c = corners;
    for (int i = 0; i < 4; ++i)
        if (!finite_within(c[i].x, k_reach) || !finite_within(c[i].y, k_reach)) return false;
    // An upright rectangle, top edge above the bottom one.
    if (c[0].y != c[1].y || c[2].y != c[3].y || c[0].x != c[3].x || c[1].x != c[2].x ||
        !(c[0].y < c[2].y))
        return false;
    // The vertices' uv, and the texels SDL makes of them.
    const float fu0 = static_cast<float>(src.x) / static_cast<float>(from.w);
    const float fu1 = static_cast<float>(src.x + src.w) / static_cast<float>(from.w);
    const float fv0 = static_cast<float>(src.y) / static_cast<float>(from.h);
    const float fv1 = static_cast<float>(src.y + src.h) / static_cast<float>(from.h);
    const float pu0 = times(fu0, from.w), pu1 = times(fu1, from.w);
    const float pv0 = times(fv0, from.h), pv1 = times(fv1, from.h);
    const int u0 = static_cast<int>(pu0), v0 = static_cast<int>(pv0);
    if (c[0].x > c[1].x)
        return nearest && draw_mirrored(to, from, c, u0, v0, static_cast<int>(pu1),
                                        static_cast<int>(pv1), tint);
    if (!(c[0].x < c[1].x)) return false;
    // A region that comes out zero texels wide is filled flat in the tint by SDL: not ours.
    const int sw = static_cast<int>(pu1 - static_cast<float>(u0));
    const int sh = static_cast<int>(pv1 - static_cast<float>(v0));
    if (sw <= 0 || sh <= 0 || u0 + sw > from.w || v0 + sh > from.h) return false;
    return draw_copy(to, from, c, u0, v0, sw, sh, tint, nearest);
}

}  // namespace kairon::frontend::soft
