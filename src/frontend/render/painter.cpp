#include "frontend/render/painter.h"

#include <algorithm>
#include <cmath>

namespace kairon::frontend {
namespace {
constexpr float k_pi = 3.14159265f;
constexpr int k_circle_points = 28;
constexpr int k_arc_points = 12;  // per half circle of a capsule: 2 * (12 + 1) = 26 points
constexpr float k_far = 1e6f;     // pixels: beyond this a coordinate is as good as infinitely far

float near_enough(float v) {
    return std::isfinite(v) ? std::clamp(v, -k_far, k_far) : 0.0f;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(
        std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
}

}  // namespace

SDL_Color to_sdl(colour c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

colour mix(colour a, colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

SDL_Texture* texture_from(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_RendererInfo info{};
    Uint32 format = 0;
    int access = 0;
    if (!t || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
        SDL_QueryTexture(t, &format, &access, nullptr, nullptr) != 0 ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return t;
    // The same texture, streaming, in the format SDL chose itself (ARGB8888, or ABGR8888 for an
    // image kept in its own order): each goes through its own blitters, which round otherwise.
    SDL_Surface* same = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_Texture* readable =
        same ? SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, same->w, same->h)
             : nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
    if (readable &&
        (SDL_UpdateTexture(readable, nullptr, same->pixels, same->pitch) != 0 ||
         SDL_GetTextureBlendMode(t, &blend) != 0 || SDL_GetTextureColorMod(t, &cr, &cg, &cb) != 0 ||
         SDL_GetTextureAlphaMod(t, &ca) != 0)) {
        SDL_DestroyTexture(readable);
        readable = nullptr;
    }
    SDL_FreeSurface(same);
    if (!readable) return t;
    SDL_SetTextureBlendMode(readable, blend);
    SDL_SetTextureColorMod(readable, cr, cg, cb);
    SDL_SetTextureAlphaMod(readable, ca);
    SDL_DestroyTexture(t);
    return readable;
}

painter::painter(SDL_Renderer* r, SDL_Surface* canvas) : m_renderer(r), m_canvas(canvas) {
    SDL_RendererInfo info{};
    m_software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    join(m_resets);
}

std::size_t painter::kept_hash::operator()(const kept_key& k) const {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.texture);
    for (const int v : {k.src.x, k.src.y, k.src.w, k.src.h, k.w, k.h})
        h = h * 0x100000001b3ull ^ static_cast<std::uint32_t>(v);
    h = h * 0x100000001b3ull ^ k.tint;
    return static_cast<std::size_t>(h * 2 + (k.flip ? 1 : 0));
}

void painter::begin_frame(SDL_Color background) {
    ++m_frame;
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        kept_copy& k = it->second;
        const bool stale =
            !k.pixels.empty() || k.plain ? k.last + k_kept_frames < m_frame : k.last + 1 < m_frame;
        if (!stale) {
            ++it;
            continue;
        }
        if (k.texture) SDL_DestroyTexture(k.texture);
        m_kept_bytes -= k.bytes;
        it = m_kept.erase(it);
    }
    m_vertices.clear();
    m_indices.clear();
    m_texture = nullptr;
    m_flat_opaque = false;
    m_batches = 0;
    m_triangles = 0;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        m_width = w;
        m_height = h;
    }
    find_canvas();
    use_pixels();
    m_background = {background.r, background.g, background.b, 255};
    m_clear_pending = true;
}

void painter::clear_if_pending() {
    if (!m_clear_pending) return;
    m_clear_pending = false;
    SDL_SetRenderDrawColor(m_renderer, m_background.r, m_background.g, m_background.b, 255);
    SDL_RenderClear(m_renderer);
}

void painter::use_texture(SDL_Texture* t) {
    if (t == m_texture && !m_flat_opaque) return;
    flush();
    m_texture = t;
    m_flat_opaque = false;
}

void painter::use_flat(SDL_Color c) {
    // Opaque shapes go in batches of their own, written without blending: the software
    // renderer blends a shape through a surface of its own, pixel by pixel, and an opaque
    // colour blended is that colour.
    const bool opaque = m_software && c.a == 255;
    if (!m_texture && opaque == m_flat_opaque) return;
    flush();
    m_texture = nullptr;
    m_flat_opaque = opaque;
}

void painter::flush() {
    clear_if_pending();
    if (m_indices.empty()) return;
    SDL_BlendMode was = SDL_BLENDMODE_BLEND;
    const bool unblended = m_flat_opaque && !m_texture;
    if (unblended) {
        SDL_GetRenderDrawBlendMode(m_renderer, &was);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(),
                       static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
    if (unblended) SDL_SetRenderDrawBlendMode(m_renderer, was);
    ++m_batches;
    m_triangles += static_cast<int>(m_indices.size() / 3);
    m_vertices.clear();
    m_indices.clear();
}

void painter::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst) {
    if (!t || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    flush();
    SDL_RenderCopy(m_renderer, t, &src, &dst);
    ++m_batches;
}

int painter::vertex(vec2 p, SDL_Color c, float u, float v) {
    const vec2 px = to_pixels(p);
    m_vertices.push_back({{near_enough(px.x), near_enough(px.y)}, c, {u, v}});
    return static_cast<int>(m_vertices.size()) - 1;
}

void painter::quad(vec2 a, vec2 b, vec2 c, vec2 d, SDL_Color col) {
    const int i = vertex(a, col);
    vertex(b, col);
    vertex(c, col);
    vertex(d, col);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void painter::rect(float x, float y, float w, float h, SDL_Color c) {
    if (c.a == 0 || !(w > 0) || !(h > 0)) return;
    if (m_software) {
        // SDL's software renderer turns a pair of triangles that make an upright rectangle into
        // a filled rectangle anyway, blended even where the colour is opaque. Filled here
        // directly, the same pixels: an opaque one without blending (a plain fill, several times
        // faster), a see-through one blended in place.
        const vec2 a = to_pixels({x, y}), b = to_pixels({x + w, y + h});
        const SDL_FRect r{near_enough(a.x), near_enough(a.y), near_enough(b.x) - near_enough(a.x),
                          near_enough(b.y) - near_enough(a.y)};
        if (const soft::canvas* px = canvas()) {
            if (c.a == 255) {
                fill(*px, r, c);
            } else {
                soft::blend_fill(*px, r, c);
                ++m_batches;
            }
            return;
        }
        flush();
        SDL_BlendMode was = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(m_renderer, &was);
        SDL_SetRenderDrawBlendMode(m_renderer,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &r);
        SDL_SetRenderDrawBlendMode(m_renderer, was);
        ++m_batches;
        return;
    }
    use_flat(c);
    quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, c);
}

void painter::rect_gradient(float x, float y, float w, float h, SDL_Color top, SDL_Color bottom) {
    if (!(w > 0) || !(h > 0)) return;
    // A stretched strip of the gradient: SDL's software renderer shades a large triangle with
    // colours per vertex many times slower than it stretches a texture.
    const auto key = [](SDL_Color a, SDL_Color b) {
        return (std::uint64_t{a.r} << 56) | (std::uint64_t{a.g} << 48) |
               (std::uint64_t{a.b} << 40) | (std::uint64_t{a.a} << 32) |
               (std::uint64_t{b.r} << 24) | (std::uint64_t{b.g} << 16) | (std::uint64_t{b.b} << 8) |
               b.a;
    }(top, bottom);
    SDL_Texture*& t = m_gradients[key];
    if (!t) {
        if (m_gradients.size() > k_gradient_limit) {
            drop_textures();
            return rect_gradient(x, y, w, h, top, bottom);
        }
        constexpr int rows = 256;
        std::vector<std::uint32_t> px(rows);
        for (int i = 0; i < rows; ++i) {
            const float f = static_cast<float>(i) / (rows - 1);
            auto lerp = [f](Uint8 a, Uint8 b) {
                return static_cast<std::uint32_t>(std::lround(a + (b - a) * f));
            };
            px[static_cast<std::size_t>(i)] = lerp(top.a, bottom.a) << 24 |
                                              lerp(top.r, bottom.r) << 16 |
                                              lerp(top.g, bottom.g) << 8 | lerp(top.b, bottom.b);
        }
        t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1,
                              rows);
        if (!t) return;
        SDL_UpdateTexture(t, nullptr, px.data(), 4);
        SDL_SetTextureBlendMode(
            t, top.a == 255 && bottom.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    image(t, SDL_Rect{0, 0, 1, 256}, SDL_FRect{x, y, w, h});
}

painter::~painter() {
    for (auto& [k, g] : m_gradients)
        if (g) SDL_DestroyTexture(g);
    drop_kept();
}

void painter::drop_kept() {
    for (auto& [key, k] : m_kept)
        if (k.texture) SDL_DestroyTexture(k.texture);
    m_kept.clear();
    m_kept_bytes = 0;
}

void painter::drop_textures() {
    // What is gathered may name one of them: sent first, while it is still alive.
    flush();
    m_texture = nullptr;
    m_flat_opaque = false;
    drop_kept();
    for (auto& [k, g] : m_gradients)
        if (g) SDL_DestroyTexture(g);
    m_gradients.clear();
}

void painter::rect_outline(float x, float y, float w, float h, float t, SDL_Color c) {
    if (c.a == 0 || !(t > 0)) return;
    t = std::min({t, w / 2, h / 2});
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    rect(x, y + t, t, h - 2 * t, c);
    rect(x + w - t, y + t, t, h - 2 * t, c);
}

void painter::polygon(const vec2* p, int n, SDL_Color c) {
    if (c.a == 0 || n < 3) return;
    use_flat(c);
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < n; ++i) vertex(p[i], c);
    for (int i = 1; i + 1 < n; ++i)
        m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
}

void painter::ring(const vec2* outer, const vec2* inner, int n, SDL_Color c) {
    if (c.a == 0 || n < 3) return;
    use_flat(c);
    const int first = static_cast<int>(m_vertices.size());
    for (int i = 0; i < n; ++i) {
        vertex(outer[i], c);
        vertex(inner[i], c);
    }
    for (int i = 0; i < n; ++i) {
        const int o = first + 2 * i, in = o + 1;
        const int o2 = first + 2 * ((i + 1) % n), in2 = o2 + 1;
        m_indices.insert(m_indices.end(), {o, o2, in2, o, in2, in});
    }
}

void painter::lines(const vec2* p, int n, bool closed, SDL_Color c, float thickness) {
    if (c.a == 0 || n < 2) return;
    const float half = thickness / 2;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const vec2 a = p[i], b = p[(i + 1) % n];
        const vec2 d = b - a;
        const float len = length(d);
        if (!(len > 0)) continue;
        // Widened by half a line at each end too, so corners meet without a notch.
        const vec2 along = d * (half / len), across{-along.y, along.x};
        use_flat(c);
        quad(a - along + across, b + along + across, b + along - across, a - along - across, c);
    }
}

void painter::image(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4], SDL_Color tint) {
    int tw = 0, th = 0;
    if (!t || tint.a == 0 || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 ||
        th <= 0)
        return;
    const float u0 = static_cast<float>(src.x) / static_cast<float>(tw),
                u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(th),
                v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    if (m_software && tint.a == 255 && draw_kept(t, src, corners, tint)) return;
    if (m_software && draw_direct(t, src, corners, tint)) return;
    use_texture(t);
    const int i = vertex(corners[0], tint, u0, v0);
    vertex(corners[1], tint, u1, v0);
    vertex(corners[2], tint, u1, v1);
    vertex(corners[3], tint, u0, v1);
    m_indices.insert(m_indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

bool painter::draw_kept(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4],
                        SDL_Color tint) {
    vec2 p[4];
    for (int i = 0; i < 4; ++i) {
        const vec2 q = to_pixels(corners[i]);
        p[i] = {near_enough(q.x), near_enough(q.y)};  // as vertex() places it
    }
    // An upright rectangle, mirrored left to right or not.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x ||
        !(p[3].y > p[0].y) || p[0].x == p[1].x)
        return false;
    const bool flip = p[0].x > p[1].x;
    const float x0 = std::min(p[0].x, p[1].x), x1 = std::max(p[0].x, p[1].x);
    // Where the software renderer puts such a rectangle: its corner and size each cut to
    // whole pixels toward zero.
    const SDL_Rect dst{static_cast<int>(x0), static_cast<int>(p[0].y), static_cast<int>(x1 - x0),
                       static_cast<int>(p[3].y - p[0].y)};
    if (dst.w <= 0 || dst.h <= 0) return false;
    // A rectangle the renderer cuts at the output's edge it samples anew from the cut: kept
    // as that part alone, cut the same way at the same place, and only on whole pixels (off
    // them, the cut would start from other numbers).
    SDL_Rect shown{};
    const SDL_Rect output{0, 0, m_width, m_height};
    if (!SDL_IntersectRect(&dst, &output, &shown)) return false;
    const bool whole = x0 >= 0 && p[0].y >= 0 && shown.w == dst.w && shown.h == dst.h;
    if (!whole) {
        for (const vec2& q : p)
            if (q.x != std::floor(q.x) || q.y != std::floor(q.y)) return false;
    }
    const kept_key key{
        t,
        src,
        dst.w,
        dst.h,
        static_cast<Uint32>(tint.r) << 16 | static_cast<Uint32>(tint.g) << 8 | tint.b,
        flip,
        {shown.x - dst.x, shown.y - dst.y, shown.w, shown.h}};
    auto [it, fresh] = m_kept.try_emplace(key);
    kept_copy& k = it->second;
    if (k.pixels.empty()) {
        // Made on the second frame running that asks for it: an image whose size changes
        // every frame (a zoom) is never made at all.
        const bool again = !fresh && k.last + 1 == m_frame;
        k.last = m_frame;
        const std::uint64_t bytes = 4ull * static_cast<std::uint64_t>(shown.w) * shown.h;
        if (k.plain || !again || m_kept_bytes + bytes > k_kept_budget) return false;
        if (!make_kept(t, src, dst, shown, flip, tint, k)) return false;
        k.bytes = static_cast<std::uint32_t>(bytes);
        m_kept_bytes += bytes;
    }
    k.last = m_frame;
    if (const soft::canvas* c = canvas()) {
        copy_kept(*c, k, shown);
        return true;
    }
    // Drawn into a texture target: through SDL, from a texture made the first time it is needed.
    if (!k.texture) {
        k.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, shown.w, shown.h);
        if (!k.texture) return false;
        if (SDL_UpdateTexture(k.texture, nullptr, k.pixels.data(), shown.w * 4) != 0) {
            SDL_DestroyTexture(k.texture);
            k.texture = nullptr;
            return false;
        }
        SDL_SetTextureBlendMode(k.texture, k.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    copy(k.texture, SDL_Rect{0, 0, shown.w, shown.h}, shown);
    return true;
}

void painter::fill(const soft::canvas& c, const SDL_FRect& r, SDL_Color colour) {
    // The pixels SDL's software renderer fills for the rectangle: corner and size each cut
    // toward zero, at least one pixel wide and high.
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = std::max(static_cast<int>(r.w), 1), h = std::max(static_cast<int>(r.h), 1);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(x) + w, c.w));
    const int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(y) + h, c.h));
    ++m_batches;
    if (x0 >= x1 || y0 >= y1) return;
    const Uint32 v =
        static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
    for (int row = y0; row < y1; ++row) {
        Uint32* to = c.pixels + static_cast<std::size_t>(row) * c.pitch;
        std::fill(to + x0, to + x1, v);
    }
    m_direct_pixels += static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
}

bool painter::draw_direct(SDL_Texture* t, const SDL_Rect& src, const vec2 corners[4],
                          SDL_Color tint) {
    // A texture whose pixels can be read (streaming, see texture_from), blended: drawn here, to
    // the pixels SDL would give, where the software canvas allows it.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    if (SDL_QueryTexture(t, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
        SDL_GetTextureBlendMode(t, &blend) != 0 || blend != SDL_BLENDMODE_BLEND ||
        SDL_GetTextureScaleMode(t, &mode) != 0)
        return false;
    const soft::canvas* c = canvas();
    if (!c) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        const vec2 q = to_pixels(corners[i]);
        p[i] = {near_enough(q.x), near_enough(q.y)};  // as vertex() places it
    }
    const bool drawn =
        soft::draw_quad(*c, {static_cast<const Uint32*>(pixels), pitch / 4, w, h, format}, src, p,
                        tint, mode == SDL_ScaleModeNearest);
    SDL_UnlockTexture(t);
    if (drawn) ++m_batches;
    return drawn;
}

void painter::find_canvas() {
    m_canvas_now = {};
    if (!m_software) return;
    SDL_Surface* s = m_canvas;
    if (!s) {
        SDL_Window* w = SDL_RenderGetWindow(m_renderer);
        s = w ? SDL_GetWindowSurface(w) : nullptr;
    }
    // Only an X window's own format, with nothing between the renderer and its pixels.
    if (!s || !s->pixels || SDL_MUSTLOCK(s) || !s->format ||
        s->format->format != SDL_PIXELFORMAT_RGB888 || s->pitch % 4 != 0)
        return;
    SDL_Rect view{};
    SDL_RenderGetViewport(m_renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(m_renderer, &sx, &sy);
    if (view.x != 0 || view.y != 0 || view.w != s->w || view.h != s->h || sx != 1 || sy != 1 ||
        SDL_RenderIsClipEnabled(m_renderer))
        return;
    m_canvas_now = {static_cast<Uint32*>(s->pixels), s->pitch / 4, s->w, s->h};
}

const soft::canvas* painter::canvas() {
    if (!m_canvas_now.pixels || SDL_GetRenderTarget(m_renderer)) return nullptr;
    // Whatever SDL still holds goes first, so the order of drawing stays.
    flush();
    SDL_RenderFlush(m_renderer);
    return &m_canvas_now;
}

void painter::copy_kept(const soft::canvas& c, const kept_copy& k, const SDL_Rect& at) {
    // The part inside the canvas; the copy holds `at`'s whole size.
    const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
    const int x1 = std::min(at.x + at.w, c.w), y1 = std::min(at.y + at.h, c.h);
    ++m_batches;
    if (x0 >= x1 || y0 >= y1) return;
    const auto n = static_cast<std::size_t>(x1 - x0);
    for (int y = y0; y < y1; ++y) {
        const Uint32* src = k.pixels.data() +
                            static_cast<std::size_t>(y - at.y) * static_cast<std::size_t>(at.w) +
                            (x0 - at.x);
        Uint32* to = c.pixels + static_cast<std::size_t>(y) * c.pitch + x0;
        // Every pixel wholly clear or wholly opaque: blending it is choosing.
        if (k.opaque) {
            for (std::size_t i = 0; i < n; ++i) to[i] = src[i] & 0xFFFFFFu;
        } else {
            for (std::size_t i = 0; i < n; ++i) to[i] = src[i] >> 24 ? src[i] & 0xFFFFFFu : to[i];
        }
    }
    m_direct_pixels += static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(y1 - y0);
}

bool painter::make_kept(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst,
                        const SDL_Rect& shown, bool flip, SDL_Color tint, kept_copy& k) {
    flush();
    SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, shown.w, shown.h);
    if (!target) return false;
    SDL_Texture* before = SDL_GetRenderTarget(m_renderer);
    std::vector<Uint32> px(static_cast<std::size_t>(shown.w) * static_cast<std::size_t>(shown.h));
    bool drawn = false;
    if (SDL_SetRenderTarget(m_renderer, target) == 0) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(m_renderer, &r, &g, &b, &a);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
        // The tint, opaque: SDL leaves a texture's mods at the colour of the last quad it drew
        // of it.
        Uint8 tr = 0, tg = 0, tb = 0, ta = 0;
        SDL_GetTextureColorMod(t, &tr, &tg, &tb);
        SDL_GetTextureAlphaMod(t, &ta);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, 255);
        // Where the output has it, from the part's corner: cut by the target's edge as by the
        // output's.
        const SDL_FRect d{static_cast<float>(dst.x - shown.x), static_cast<float>(dst.y - shown.y),
                          static_cast<float>(dst.w), static_cast<float>(dst.h)};
        drawn = SDL_RenderCopyExF(m_renderer, t, &src, &d, 0, nullptr,
                                  flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0 &&
                SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                     shown.w * 4) == 0;
        SDL_SetTextureColorMod(t, tr, tg, tb);
        SDL_SetTextureAlphaMod(t, ta);
    }
    SDL_SetRenderTarget(m_renderer, before);
    SDL_DestroyTexture(target);
    if (!drawn) return false;
    // Blended over nothing, a pixel neither wholly clear nor wholly opaque is not the pixel it
    // would be blended over the picture: such an image stays plain.
    bool opaque = true;
    for (const Uint32 c : px) {
        const Uint32 a = c >> 24;
        if (a != 0 && a != 255) {
            k.plain = true;
            return false;
        }
        opaque = opaque && a == 255;
    }
    k.pixels = std::move(px);
    k.opaque = opaque;
    return true;
}

void painter::image(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& d, bool flip_x,
                    SDL_Color tint) {
    vec2 c[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
    if (flip_x) {
        std::swap(c[0], c[1]);
        std::swap(c[2], c[3]);
    }
    image(t, src, c, tint);
}

void painter::triangles(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    use_texture(t);
    const int first = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), v, v + nv);
    for (int i = 0; i < ni; ++i)
        if (idx[i] >= 0 && idx[i] < nv) m_indices.push_back(first + idx[i]);
    m_indices.resize(m_indices.size() - m_indices.size() % 3);
}

void shape_outline(sprite_shape shape, vec2 size, std::vector<vec2>& out) {
    out.clear();
    const float hw = std::max(0.0f, size.x / 2), hh = std::max(0.0f, size.y / 2);
    switch (shape) {
        case sprite_shape::box:
            out = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            return;
        case sprite_shape::diamond:
            out = {{0, -hh}, {hw, 0}, {0, hh}, {-hw, 0}};
            return;
        case sprite_shape::circle:
            for (int i = 0; i < k_circle_points; ++i) {
                const float a = 2 * k_pi * static_cast<float>(i) / k_circle_points;
                out.push_back({hw * std::cos(a), hh * std::sin(a)});
            }
            return;
        case sprite_shape::capsule: {
            // Two half circles on the long axis joined by straight sides.
            const bool upright = hh >= hw;
            const float r = upright ? hw : hh;
            const float reach = (upright ? hh : hw) - r;
            for (int end = 0; end < 2; ++end) {
                const float base =
                    upright ? (end == 0 ? 0 : k_pi) : (end == 0 ? -k_pi / 2 : k_pi / 2);
                const vec2 c = upright ? vec2{0, end == 0 ? reach : -reach}
                                       : vec2{end == 0 ? reach : -reach, 0};
                for (int i = 0; i <= k_arc_points; ++i) {
                    const float a = base + k_pi * static_cast<float>(i) / k_arc_points;
                    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
                }
            }
            return;
        }
    }
}

}  // namespace kairon::frontend
