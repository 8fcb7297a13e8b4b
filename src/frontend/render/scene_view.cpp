#include "frontend/render/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite_sheet.h"
#include "engine/world.h"
#include "frontend/render/ambient.h"

namespace kairon::frontend {
namespace {

std::uint64_t key_of(const entity& e) {
    return (static_cast<std::uint64_t>(e.id().index) << 32) | e.id().generation;
}

constexpr colour k_white{1, 1, 1, 1};
constexpr SDL_Color k_sky_top{22, 28, 52, 255};
constexpr SDL_Color k_sky_bottom{58, 72, 104, 255};
constexpr SDL_Color k_grid{255, 255, 255, 14};
constexpr float k_grid_units = 2;

}  // namespace

std::vector<SDL_Rect> shown_parts(SDL_Surface* pixels, const SDL_Rect& frame, int block) {
    std::vector<SDL_Rect> out;
    // Pixels that cannot be read: all of it may show.
    if (!pixels || block <= 0 || pixels->format->BytesPerPixel != 4) return {frame};
    const SDL_Rect f = [&] {
        SDL_Rect image{0, 0, pixels->w, pixels->h}, cut{};
        return SDL_IntersectRect(&frame, &image, &cut) ? cut : SDL_Rect{};
    }();
    if (f.w <= 0 || f.h <= 0) return out;
    const Uint32 amask = pixels->format->Amask;
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return {f};
    const auto shows = [&](int bx, int by) {
        const int x0 = f.x + bx * block, x1 = std::min(x0 + block, f.x + f.w);
        const int y0 = f.y + by * block, y1 = std::min(y0 + block, f.y + f.h);
        for (int y = y0; y < y1; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pixels->pitch);
            for (int x = x0; x < x1; ++x)
                if (amask == 0 || (row[x] & amask) != 0) return true;
        }
        return false;
    };
    const int columns = (f.w + block - 1) / block, rows = (f.h + block - 1) / block;
    std::size_t above = 0;  // where the previous block row's runs start in `out`
    for (int by = 0; by < rows; ++by) {
        const std::size_t start = out.size();
        const int y = f.y + by * block, h = std::min(block, f.y + f.h - y);
        for (int bx = 0; bx < columns;) {
            if (!shows(bx, by)) {
                ++bx;
                continue;
            }
            int end = bx + 1;
            while (end < columns && shows(end, by)) ++end;
            const int x = f.x + bx * block;
            out.push_back({x, y, std::min(end * block, f.w) - bx * block, h});
            bx = end;
        }
        // The same runs as the row above: that row's rectangles grow down instead.
        const std::size_t count = out.size() - start;
        if (by > 0 && count > 0 && count == start - above &&
            std::equal(
                out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                out.begin() + static_cast<std::ptrdiff_t>(above),
                [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.w == b.w; })) {
            for (std::size_t i = 0; i < count; ++i) out[above + i].h += out[start + i].h;
            out.resize(start);
        } else {
            above = start;
        }
    }
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    return out;
}

scene_view::scene_view(const world& w, std::ostream* err, const asset_source* source)
    : m_world(w), m_err(err), m_platform_layer(w.layer("Platform")), m_source(source) {}

scene_view::~scene_view() {
    for (auto& l : m_layers) l.release();
    forget_backdrop_picture();
}

void scene_view::forget_backdrop_picture() {
    if (m_backdrop_picture) SDL_DestroyTexture(m_backdrop_picture);
    m_backdrop_picture = nullptr;
    m_backdrop_key.clear();
}

void scene_view::drop_textures() {
    forget_backdrop_picture();
    for (auto& l : m_layers) l.release();
    m_layer_parts.clear();
    if (m_textures) m_textures->drop_textures();
    m_prepare = true;
}

void scene_view::scaled_layer::release() {
    if (edge) SDL_DestroyTexture(edge);
    if (edge_opaque) SDL_DestroyTexture(edge_opaque);
    if (solid) SDL_DestroyTexture(solid);
    *this = scaled_layer{};
}

void scene_view::on_anim(const entity& e, std::string_view) {
    m_changed[key_of(e)] = m_world.time();
}
void scene_view::on_destroy(const entity& e) {
    m_fallen.on_destroy(m_world, e);
    m_changed.erase(key_of(e));
    m_shown.erase(key_of(e));
}
void scene_view::on_scene(std::string_view, int) {
    m_changed.clear();
    m_shown.clear();
    m_prepare = true;
    m_fallen.clear();
    m_scene_since = -1;
    m_fading = m_pictures > 0;
}

float scene_view::fade() const {
    // The window opens straight onto its first scene; only a change of scene fades.
    if (!m_fading) return 0;
    if (m_scene_since < 0) return 1;
    const double t = (m_world.time() - m_scene_since) / k_fade_seconds;
    return t >= 1 ? 0.0f : static_cast<float>(1 - t * t);
}

namespace {

// Rows [top, bottom) of an ARGB8888 surface as a texture of `format`, or null. Opaque rows go
// to a texture of the output's own format, so drawing them is a plain copy of memory.
SDL_Texture* rows_texture(SDL_Renderer* r, SDL_Surface* s, int top, int bottom, Uint32 format,
                          SDL_BlendMode blend) {
    if (bottom <= top) return nullptr;
    const void* first =
        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(top) * s->pitch;
    // Without alpha, the same bits; the rows are uploaded as they are.
    const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    SDL_Surface* converted = nullptr;
    if (!same) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<void*>(first), s->w, bottom - top, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!view) return nullptr;
        converted = SDL_ConvertSurfaceFormat(view, format, 0);
        SDL_FreeSurface(view);
        if (!converted) return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, s->w, bottom - top);
    if (t && SDL_UpdateTexture(t, nullptr, converted ? converted->pixels : first,
                               converted ? converted->pitch : s->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    SDL_FreeSurface(converted);
    if (t) SDL_SetTextureBlendMode(t, blend);
    return t;
}

// A texture's region drawn onto `dst` (output pixels), cut to the output so only what shows is
// copied; drawn at its own size when `dst` is whole pixels as large as `src`.
void copy_visible(painter& paint, SDL_Texture* t, SDL_Rect src, SDL_FRect dst) {
    if (src.w <= 0 || src.h <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
    const int x0 = static_cast<int>(std::lround(std::max(dst.x, 0.0f)));
    const int y0 = static_cast<int>(std::lround(std::max(dst.y, 0.0f)));
    const int x1 =
        static_cast<int>(std::lround(std::min(dst.x + dst.w, static_cast<float>(paint.width()))));
    const int y1 =
        static_cast<int>(std::lround(std::min(dst.y + dst.h, static_cast<float>(paint.height()))));
    if (x1 <= x0 || y1 <= y0) return;
    const float kx = static_cast<float>(src.w) / dst.w, ky = static_cast<float>(src.h) / dst.h;
    const auto cut = [](float from, float to, int size, int& lo, int& hi) {
        lo = std::clamp(static_cast<int>(std::floor(from + 1e-3f)), 0, size - 1);
        hi = std::clamp(static_cast<int>(std::ceil(to - 1e-3f)), lo + 1, size);
    };
    int sx0 = 0, sx1 = 0, sy0 = 0, sy1 = 0;
    cut((static_cast<float>(x0) - dst.x) * kx, (static_cast<float>(x1) - dst.x) * kx, src.w, sx0,
        sx1);
    cut((static_cast<float>(y0) - dst.y) * ky, (static_cast<float>(y1) - dst.y) * ky, src.h, sy0,
        sy1);
    paint.copy(t, SDL_Rect{src.x + sx0, src.y + sy0, sx1 - sx0, sy1 - sy0},
               SDL_Rect{x0, y0, x1 - x0, y1 - y0});
}

}  // namespace

void scene_view::split_edge(scaled_layer& l, SDL_Surface* scaled) {
    l.opaque_parts.clear();
    l.blended_parts.clear();
    const int rows = l.solid_top - l.edge_top;
    if (rows <= 0) return;
    // 0: wholly clear, 1: wholly opaque, 2: some of each or in between.
    const auto kind = [&](int x0, int y0, int x1, int y1) {
        bool any = false, all = true;
        for (int y = y0; y < y1; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(scaled->pixels) +
                static_cast<std::ptrdiff_t>(l.edge_top + y) * scaled->pitch);
            for (int x = x0; x < x1; ++x) {
                const Uint32 a = row[x] >> 24;
                any = any || a != 0;
                all = all && a == 255;
            }
            if (any && !all) return 2;
        }
        return all ? 1 : (any ? 2 : 0);
    };
    struct run {
        int x, w, kind;
        std::size_t part;  // where its rectangle is, in the list of its kind
    };
    std::vector<run> above, now;
    for (int y = 0; y < rows; y += k_edge_block) {
        const int h = std::min(k_edge_block, rows - y);
        now.clear();
        for (int x = 0; x < l.w; x += k_edge_block) {
            const int w = std::min(k_edge_block, l.w - x);
            const int k = kind(x, y, x + w, y + h);
            if (!now.empty() && now.back().kind == k)
                now.back().w += w;
            else
                now.push_back({x, w, k, 0});
        }
        // The same runs as the block row above: that row's rectangles grow down instead.
        const bool same =
            now.size() == above.size() &&
            std::equal(now.begin(), now.end(), above.begin(), [](const run& a, const run& b) {
                return a.x == b.x && a.w == b.w && a.kind == b.kind;
            });
        if (same) {
            for (const run& r : above) {
                if (r.kind == 1) l.opaque_parts[r.part].h += h;
                if (r.kind == 2) l.blended_parts[r.part].h += h;
            }
            continue;
        }
        for (run& r : now) {
            auto& parts = r.kind == 1 ? l.opaque_parts : l.blended_parts;
            if (r.kind == 0) continue;
            r.part = parts.size();
            parts.push_back({r.x, y, r.w, h});
        }
        above.swap(now);
    }
}

bool scene_view::scale_layer(painter& paint, scaled_layer& l, const sprite_sheet& sheet, int frame,
                             int wp, int hp) {
    l.release();
    SDL_Surface* src = m_textures->pixels(sheet);
    if (!src) return false;
    const sheet_frame& f = sheet.frames[static_cast<std::size_t>(frame)];
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, wp, hp, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return false;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_Rect from{f.x, f.y, f.w, f.h};
    if (SDL_BlitScaled(src, &from, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return false;
    }
    // Rows wholly see-through at the top are dropped; rows below the last one holding a
    // see-through pixel are solid. Found in the frame's own rows and carried to the scaled
    // ones a row wide of where nearest-neighbour sampling puts them, so a solid row is surely
    // solid.
    const Uint32 amask = src->format->Amask;
    int clear_rows = f.h, solid_from = 0;  // in the frame's rows
    for (int y = 0; y < f.h; ++y) {
        const auto* p =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                            static_cast<std::ptrdiff_t>(f.y + y) * src->pitch) +
            f.x;
        bool any = false, all = true;
        for (int x = 0; x < f.w; ++x) {
            const Uint32 a = p[x] & amask;
            any = any || a != 0;
            all = all && a == amask;
        }
        if (any && clear_rows == f.h) clear_rows = y;
        if (!all) solid_from = y + 1;
    }
    const double rows_per_texel = static_cast<double>(hp) / f.h;
    int solid_top =
        solid_from == 0 ? 0 : static_cast<int>(std::ceil(solid_from * rows_per_texel)) + 1;
    solid_top = std::clamp(solid_top, 0, hp);
    int edge_top = static_cast<int>(std::floor(clear_rows * rows_per_texel)) - 1;
    edge_top = std::clamp(edge_top, 0, solid_top);
    l.sheet = &sheet;
    l.frame = frame;
    l.w = wp;
    l.h = hp;
    l.edge_top = edge_top;
    l.solid_top = solid_top;
    Uint32 out_format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(paint.renderer()));
    if (out_format == SDL_PIXELFORMAT_UNKNOWN) out_format = SDL_PIXELFORMAT_ARGB8888;
    l.edge = rows_texture(paint.renderer(), scaled, edge_top, solid_top, SDL_PIXELFORMAT_ARGB8888,
                          SDL_BLENDMODE_BLEND);
    split_edge(l, scaled);
    if (!l.opaque_parts.empty())
        l.edge_opaque = rows_texture(paint.renderer(), scaled, edge_top, solid_top, out_format,
                                     SDL_BLENDMODE_NONE);
    if (!l.opaque_parts.empty() && !l.edge_opaque) l.opaque_parts.clear(), l.blended_parts.clear();
    l.solid = rows_texture(paint.renderer(), scaled, solid_top, hp, out_format, SDL_BLENDMODE_NONE);
    SDL_FreeSurface(scaled);
    if ((solid_top > edge_top && !l.edge) || (hp > solid_top && !l.solid)) {
        l.release();
        return false;
    }
    return true;
}

scene_view::scaled_layer* scene_view::ready_layer(painter& paint, std::size_t index,
                                                  const sprite_sheet& sheet, int frame, float w,
                                                  float h) {
    const int hp = static_cast<int>(std::lround(h));
    const int wp = static_cast<int>(std::lround(w));
    // A layer zoomed far past the output is drawn the plain way rather than held in memory.
    if (hp <= 0 || wp <= 0 || static_cast<long long>(wp) * hp > 4LL * 3840 * 2160) return nullptr;
    scaled_layer& l = m_layers[index];
    if ((l.sheet != &sheet || l.frame != frame || l.w != wp || l.h != hp) &&
        !scale_layer(paint, l, sheet, frame, wp, hp))
        return nullptr;
    return &l;
}

void scene_view::draw_scaled_layer(painter& paint, const placed_layer& p,
                                   const std::vector<row_span>& shows) {
    const scaled_layer& l = *p.scaled;
    const float w = static_cast<float>(l.w);
    const float W = static_cast<float>(paint.width());
    // Rows [y0, y1) of the output from `t`, whose row `at` lands on output row `y`, one
    // output row a texture row, or its one row stretched down the whole span; only where the
    // rows show.
    const auto rows = [&](SDL_Texture* t, int at, int y0, int y1, float x, bool stretch) {
        if (!t) return;
        for (const row_span& s : shows) {
            const int a = std::max(y0, s.from), b = std::min(y1, s.to);
            if (a >= b) continue;
            const SDL_Rect src{0, stretch ? at : at + (a - y0), l.w, stretch ? 1 : b - a};
            copy_visible(paint, t, src,
                         SDL_FRect{x, static_cast<float>(a), w, static_cast<float>(b - a)});
        }
    };
    // Which texture holds a row of the layer, and where in it.
    const auto holder = [&](int row, int& at) -> SDL_Texture* {
        if (row >= l.solid_top) {
            at = row - l.solid_top;
            return l.solid;
        }
        at = row - l.edge_top;
        return row >= l.edge_top ? l.edge : nullptr;
    };
    const int top = p.y, bottom = p.y + l.h;
    float left = static_cast<float>(p.x);
    left -= std::ceil(left / w) * w;  // the copy at or left of the screen's edge
    // The edge rows in parts: clear ones left out, opaque ones copied without blending.
    const auto part = [&](SDL_Texture* t, const SDL_Rect& r, float x) {
        const int y0 = top + l.edge_top + r.y, y1 = y0 + r.h;
        for (const row_span& s : shows) {
            const int a = std::max(y0, s.from), b = std::min(y1, s.to);
            if (a >= b) continue;
            copy_visible(paint, t, SDL_Rect{r.x, r.y + (a - y0), r.w, b - a},
                         SDL_FRect{x + static_cast<float>(r.x), static_cast<float>(a),
                                   static_cast<float>(r.w), static_cast<float>(b - a)});
        }
    };
    for (float x = left; x < W; x += w) {
        if (l.edge_opaque) {
            for (const SDL_Rect& r : l.opaque_parts) part(l.edge_opaque, r, x);
            for (const SDL_Rect& r : l.blended_parts) part(l.edge, r, x);
        } else {
            rows(l.edge, 0, top + l.edge_top, top + l.solid_top, x, false);
        }
        rows(l.solid, 0, top + l.solid_top, bottom, x, false);
        if (!p.sky) continue;
        // The farthest layer is the sky: its edge rows stretch to fill the view.
        int at = 0;
        if (top > 0)
            if (SDL_Texture* t = holder(0, at)) rows(t, at, 0, top, x, true);
        if (bottom < paint.height())
            if (SDL_Texture* t = holder(l.h - 1, at)) rows(t, at, bottom, paint.height(), x, true);
    }
}

int backdrop_frame(const backdrop_layer& layer, double seconds) {
    const sprite_sheet& sheet = *layer.sheet;
    const sheet_tag* named = layer.tag.empty() ? nullptr : sheet.tag(layer.tag);
    const std::optional<sheet_tag> tag =
        named ? std::optional<sheet_tag>(*named) : sheet.default_tag();
    if (!tag) return 0;
    return frame_at(sheet, *tag, seconds, true);
}

void scene_view::place_backdrop(painter& paint, const follow_camera& camera) {
    const scene_desc* scene = m_world.scene();
    const float W = camera.viewport().x, H = camera.viewport().y;
    const float ppu = camera.pixels_per_unit();
    const double now = m_world.time();
    m_placed.clear();
    // Sized once, before any layer points into it.
    if (m_layers.size() < scene->backdrop.size() * k_layer_frames)
        m_layers.resize(scene->backdrop.size() * k_layer_frames);
    bool first = true;
    std::size_t index = 0;
    for (const backdrop_layer& layer : scene->backdrop) {
        SDL_Texture* t = m_textures->get(*layer.sheet);
        const sprite_sheet& sheet = *layer.sheet;
        const std::size_t i = index++;
        if (!t) continue;
        const int frame = backdrop_frame(layer, now);
        const sheet_frame& f = sheet.frames[static_cast<std::size_t>(frame)];
        // The layer sees the camera's travel from the default view scaled by its parallax.
        const vec2 ref = follow_camera::k_default_centre;
        vec2 eye = ref + (camera.centre() - ref) * layer.parallax;
        // A drift wraps at a whole number of the layer's widths, so a long session never
        // loses the float's precision.
        const float h = layer.height * ppu;
        const float w = h * static_cast<float>(f.w) / static_cast<float>(f.h);
        if (layer.drift != 0 && w > 0) {
            const double period = static_cast<double>(w / ppu);
            eye.x += static_cast<float>(std::fmod(now * static_cast<double>(layer.drift), period));
        }
        const float bottom = H / 2 - (layer.y - eye.y) * ppu;
        placed_layer p;
        p.layer = &layer;
        p.texture = t;
        p.frame = frame;
        p.top = bottom - h;
        p.left = W / 2 - eye.x * ppu;
        p.w = w;
        p.h = h;
        p.sky = first;
        first = false;
        if (!layer.repeat) {
            // One picture centred on its x: a figure, not a strip.
            p.left += layer.x * ppu - w / 2;
            m_placed.push_back(p);
            continue;
        }
        // Each of a layer's frames keeps its own scaled copy: an animated layer never scales
        // again as it plays.
        const std::size_t slot =
            i * k_layer_frames + static_cast<std::size_t>(frame) % k_layer_frames;
        if (paint.software()) p.scaled = ready_layer(paint, slot, sheet, frame, w, h);
        if (p.scaled) {
            // Whole pixels, copied as they are.
            p.x = static_cast<int>(std::floor(p.left));
            p.y = static_cast<int>(std::lround(p.top));
        }
        m_placed.push_back(p);
    }
}

void scene_view::draw_placed(painter& paint, const follow_camera& camera) {
    const float W = camera.viewport().x, H = camera.viewport().y;
    const int rows = paint.height();
    for (std::size_t i = 0; i < m_placed.size(); ++i) {
        const placed_layer& p = m_placed[i];
        const sprite_sheet& sheet = *p.layer->sheet;
        const sheet_frame& f = sheet.frames[static_cast<std::size_t>(p.frame)];
        SDL_Texture* t = p.texture;
        if (!p.layer->repeat) {
            if (p.left < W && p.left + p.w > 0)
                paint.image(t, SDL_Rect{f.x, f.y, f.w, f.h}, SDL_FRect{p.left, p.top, p.w, p.h});
            continue;
        }
        if (p.scaled) {
            // A nearer layer's solid rows hide every row of this one behind them, across the
            // whole width: those rows are not drawn at all.
            m_shows.assign(1, row_span{0, rows});
            for (std::size_t j = i + 1; j < m_placed.size(); ++j) {
                const placed_layer& q = m_placed[j];
                if (!q.scaled || !q.scaled->solid) continue;
                const int from = q.y + q.scaled->solid_top, to = q.y + q.scaled->h;
                std::vector<row_span> left;
                for (const row_span& s : m_shows) {
                    if (s.from < from) left.push_back({s.from, std::min(s.to, from)});
                    if (s.to > to) left.push_back({std::max(s.from, to), s.to});
                }
                m_shows.swap(left);
            }
            draw_scaled_layer(paint, p, m_shows);
            continue;
        }
        const float top = p.top, bottom = p.top + p.h, w = p.w, h = p.h;
        float left = p.left;
        left -= std::ceil(left / w) * w;  // the copy at or left of the screen's edge
        auto parts = m_layer_parts.find(&f);
        if (parts == m_layer_parts.end()) {
            parts = m_layer_parts
                        .emplace(&f, shown_parts(m_textures->pixels(sheet),
                                                 SDL_Rect{f.x, f.y, f.w, f.h}, k_part_block))
                        .first;
        }
        const float kx = w / static_cast<float>(f.w), ky = h / static_cast<float>(f.h);
        for (float x = left; x < W; x += w) {
            // Each edge from one expression, so parts that meet share it exactly: no row of
            // pixels blended twice or left out.
            const auto ex = [&](int tx) { return x + static_cast<float>(tx - f.x) * kx; };
            const auto ey = [&](int ty) { return top + static_cast<float>(ty - f.y) * ky; };
            for (const SDL_Rect& r : parts->second) {
                const float x0 = ex(r.x), x1 = ex(r.x + r.w), y0 = ey(r.y), y1 = ey(r.y + r.h);
                const vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                paint.image(t, r, corners);
            }
            // The farthest layer is the sky: its edge rows stretch to fill the view.
            if (p.sky && top > 0)
                paint.image(t, SDL_Rect{f.x, f.y, f.w, 1}, SDL_FRect{x, 0, w, top});
            if (p.sky && bottom < H)
                paint.image(t, SDL_Rect{f.x, f.y + f.h - 1, f.w, 1},
                            SDL_FRect{x, bottom, w, H - bottom});
        }
    }
}

void scene_view::draw_backdrop(painter& paint, const follow_camera& camera) {
    place_backdrop(paint, camera);
    // A sky of solid rows covers the whole output, and so does a picture of it.
    const bool covers = !m_placed.empty() && m_placed.front().sky && m_placed.front().scaled &&
                        m_placed.front().scaled->edge_top == 0 &&
                        m_placed.front().scaled->solid_top == 0;
    if (!paint.software()) {
        draw_placed(paint, camera);
        return;
    }
    // Where every layer lies where it lay in the last picture, the backdrop is drawn once into a
    // picture of its own and copied from then on, until one moves.
    std::vector<float>& key = m_backdrop_key_now;
    key.assign({static_cast<float>(paint.width()), static_cast<float>(paint.height())});
    for (const placed_layer& p : m_placed) {
        key.insert(key.end(),
                   {static_cast<float>(p.frame), p.scaled ? static_cast<float>(p.x) : p.left,
                    p.scaled ? static_cast<float>(p.y) : p.top, p.w, p.h});
    }
    const bool still = key == m_backdrop_key;
    std::swap(m_backdrop_key, m_backdrop_key_now);
    if (still && !m_backdrop_picture) m_backdrop_picture = make_backdrop_picture(paint, camera);
    if (!still && m_backdrop_picture) {
        SDL_DestroyTexture(m_backdrop_picture);
        m_backdrop_picture = nullptr;
    }
    // (m_backdrop_key now holds this picture's places.)
    if (m_backdrop_picture) {
        paint.skip_clear();
        paint.copy(m_backdrop_picture, SDL_Rect{0, 0, paint.width(), paint.height()},
                   SDL_Rect{0, 0, paint.width(), paint.height()});
        return;
    }
    if (covers) paint.skip_clear();
    draw_placed(paint, camera);
}

SDL_Texture* scene_view::make_backdrop_picture(painter& paint, const follow_camera& camera) {
    SDL_Renderer* r = paint.renderer();
    Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(r));
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t =
        SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, paint.width(), paint.height());
    if (!t) return nullptr;
    paint.flush();
    SDL_Texture* before = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, t) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // The picture starts as the output does: cleared to the frame's background.
    const SDL_Color bg = paint.background();
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(r);
    draw_placed(paint, camera);
    paint.flush();
    SDL_SetRenderTarget(r, before);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

void scene_view::draw(painter& paint, const follow_camera& camera) {
    paint.use_pixels();
    if (!m_textures || m_textures.get() == nullptr)
        m_textures = std::make_unique<sheet_textures>(paint.renderer(), m_err, m_source);
    join(paint.resets());
    const scene_desc* scene = m_world.scene();
    if (m_prepare && scene) {
        forget_backdrop_picture();
        for (auto& l : m_layers) l.release();
        m_layer_parts.clear();
        m_textures->prepare(*scene);
        m_prepare = false;
    }
    const float W = camera.viewport().x, H = camera.viewport().y;
    if (scene && !scene->backdrop.empty()) {
        draw_backdrop(paint, camera);
    } else {
        paint.rect_gradient(0, 0, W, H, k_sky_top, k_sky_bottom);
        // The grid is fixed to the world, so it slides as the camera moves.
        const vec2 top_left = camera.to_world({0, 0});
        const vec2 bottom_right = camera.to_world({W, H});
        const float line = std::max(1.0f, std::round(H / k_logical_height));
        for (float x = std::floor(top_left.x / k_grid_units) * k_grid_units; x <= bottom_right.x;
             x += k_grid_units) {
            const float sx = camera.to_screen({x, 0}).x;
            paint.rect(std::round(sx), 0, line, H, k_grid);
        }
        for (float y = std::floor(bottom_right.y / k_grid_units) * k_grid_units; y <= top_left.y;
             y += k_grid_units) {
            const float sy = camera.to_screen({0, y}).y;
            paint.rect(0, std::round(sy), W, line, k_grid);
        }
    }

    if (scene && m_scene_since < 0) m_scene_since = m_world.time();
    ++m_pictures;
    if (scene && !scene->ambient.empty()) {
        if (const ambient_style* air = ambient_by_name(scene->ambient))
            draw_ambient(paint, camera, *air, m_world.time());
        else if (m_err && m_warned_ambient != scene) {
            *m_err << "kairon: " << scene->file << ": no ambient \"" << scene->ambient
                   << "\": the scene's air is not drawn\n";
            m_warned_ambient = scene;
        }
    }

    m_fallen.draw(paint, camera, *m_textures, m_world.time());

    m_items.clear();
    const auto& all = m_world.entities();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const entity* e = all[i];
        if (!e->sprite() || e->ui() || e->destroyed() || !e->active()) continue;
        m_items.push_back({e, e->sprite()->z, i});
    }
    std::sort(m_items.begin(), m_items.end(), [](const item& a, const item& b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });

    m_drawn = 0;
    const double now = m_world.time();
    ++m_draw_count;
    // An animator-less sheet plays from when it came into the picture (spawned, or made active
    // again), not on the world's clock, which would start it at any frame.
    for (const item& it : m_items) {
        if (!it.e->sprite()->sheet || it.e->animator()) continue;
        shown& s = m_shown.try_emplace(key_of(*it.e), shown{now, 0}).first->second;
        if (s.last_draw + 1 != m_draw_count) s.since = now;
        s.last_draw = m_draw_count;
    }
    const float ppu = camera.pixels_per_unit();
    for (const item& it : m_items) {
        const entity& e = *it.e;
        const sprite_look& look =
            e.animator() ? e.sprite()->look_for(e.animator()->current()) : e.sprite()->look;

        // Off-screen sprites cost nothing.
        const vec3 p = e.position();
        const vec2 centre = camera.to_screen({p.x, p.y});
        float reach = (length(look.offset) + length(look.size) / 2) * ppu;
        vec2 velocity;
        if (auto b = e.body()) velocity = b->velocity();
        const float speed = length(velocity);
        if (speed > k_trail_speed) reach += speed * 0.06f * ppu;
        if (centre.x + reach < 0 || centre.x - reach > W || centre.y + reach < 0 ||
            centre.y - reach > H)
            continue;

        float flash = 0;
        if (auto c = m_changed.find(key_of(e)); c != m_changed.end()) {
            const double age = now - c->second;
            if (age >= 0 && age < k_flash_seconds)
                flash = static_cast<float>(0.45 * (1 - age / k_flash_seconds));
        }
        if (speed > k_trail_speed) {
            for (int k = 3; k >= 1; --k)
                draw_sprite(paint, e, camera, velocity * (-0.018f * static_cast<float>(k)),
                            0.4f / static_cast<float>(k + 1), 0);
        }
        draw_sprite(paint, e, camera, {}, 1, flash);
        ++m_drawn;
    }
}

void scene_view::draw_ghost(painter& paint, const entity& e, const follow_camera& camera,
                            float alpha) {
    if (!m_textures || !e.active() || e.destroyed()) return;
    paint.use_pixels();
    if (e.sprite() && !e.ui()) draw_sprite(paint, e, camera, {}, alpha, 0.5f);
    for (const entity* child : e.children()) draw_ghost(paint, *child, camera, alpha);
}

bool scene_view::draw_sheet(painter& paint, const entity& e, const follow_camera& camera,
                            vec2 shift, float alpha) {
    const sprite_desc& sprite = *e.sprite();
    SDL_Texture* t = m_textures->get(*sprite.sheet);
    if (!t) return false;
    if (sprite.tile > 0) {
        draw_tiles(paint, e, t, camera, shift, alpha);
        return true;
    }
    const sprite_sheet& sheet = *sprite.sheet;
    int index = 0;
    if (auto a = e.animator()) {
        const sheet_tag* tag = sheet.tag(a->current());
        const anim_state_desc* st = a->desc().find(a->current());
        if (tag) index = frame_at(sheet, *tag, a->state_time(), st ? st->loop : true);
    } else if (const auto tag = sheet.default_tag()) {
        const auto s = m_shown.find(key_of(e));
        index = frame_at(sheet, *tag, m_world.time() - (s != m_shown.end() ? s->second.since : 0),
                         true);
    }
    const sheet_frame& f = sheet.frames[static_cast<std::size_t>(index)];
    const sprite_look& look = sprite.look;
    const mat3 m = e.world_matrix();
    const vec3 p = e.position();
    const float hw = look.size.x / 2, hh = look.size.y / 2;
    const vec2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        // Turned to y = -180 the matrix mirrors x: the frame's left edge lands on the right.
        const vec3 w = m * vec3{local[i].x + look.offset.x, local[i].y + look.offset.y, 0};
        corners[i] = camera.to_screen({p.x + w.x + shift.x, p.y + w.y + shift.y});
    }
    paint.image(t, SDL_Rect{f.x, f.y, f.w, f.h}, corners,
                SDL_Color{255, 255, 255, static_cast<Uint8>(std::lround(255 * alpha))});
    return true;
}

void scene_view::draw_tiles(painter& paint, const entity& e, SDL_Texture* t,
                            const follow_camera& camera, vec2 shift, float alpha) {
    const sprite_desc& sprite = *e.sprite();
    const sprite_sheet& sheet = *sprite.sheet;
    const sprite_look& look = sprite.look;
    const mat3 m = e.world_matrix();
    const vec3 p = e.position();
    const float tile = sprite.tile;
    const float depth = sprite.depth;
    const float height = look.size.y + depth;  // drawn: the box and the earth below it
    const int cols = std::max(1, static_cast<int>(std::ceil(look.size.x / tile - 1e-3f)));
    const int rows = std::max(1, static_cast<int>(std::ceil(height / tile - 1e-3f)));
    // Boxes larger than a screen are not tiled past what could show.
    if (static_cast<long long>(cols) * rows > 20000) return;
    const float left = -look.size.x / 2, top = look.size.y / 2;
    const SDL_Color tint{255, 255, 255, static_cast<Uint8>(std::lround(255 * alpha))};
    auto frame_of = [&](const char* name) -> const sheet_frame& {
        return sheet.frames[static_cast<std::size_t>(sheet.tag(name)->from)];
    };
    const sheet_frame* parts[6] = {&frame_of("top_left"), &frame_of("top"),  &frame_of("top_right"),
                                   &frame_of("left"),     &frame_of("fill"), &frame_of("right")};
    // Corners on whole pixels, so neighbouring tiles (and neighbouring boxes) share their edges
    // exactly instead of leaving a hairline between them.
    auto to_screen = [&](float x, float y) {
        const vec3 w = m * vec3{x + look.offset.x, y + look.offset.y, 0};
        const vec2 s = camera.to_screen({p.x + w.x + shift.x, p.y + w.y + shift.y});
        return vec2{std::round(s.x), std::round(s.y)};
    };
    // Off-screen boxes cost nothing: one test on the box's corners.
    const float bottom = top - height;
    const vec2 a = to_screen(left, top), b = to_screen(-left, bottom), c = to_screen(-left, top),
               d = to_screen(left, bottom);
    const float W = camera.viewport().x, H = camera.viewport().y;
    if (std::max({a.x, b.x, c.x, d.x}) < 0 || std::min({a.x, b.x, c.x, d.x}) > W ||
        std::max({a.y, b.y, c.y, d.y}) < 0 || std::min({a.y, b.y, c.y, d.y}) > H)
        return;
    // Below the box, the earth darkens to a third of its light at the bottom of its depth.
    auto shade = [&](float y) {
        const float below =
            std::clamp((top - look.size.y - y) / std::max(depth, 1e-3f), 0.0f, 1.0f);
        const auto v = static_cast<Uint8>(std::lround(255 * (1 - 0.65f * below)));
        return SDL_Color{v, v, v, tint.a};
    };
    for (int r = 0; r < rows; ++r) {
        const float y0 = top - static_cast<float>(r) * tile;
        if (!(y0 > bottom)) break;
        const float th = std::min(tile, y0 - bottom);
        // Deep earth under the bottom of the screen costs nothing.
        if (std::min(to_screen(left, y0).y, to_screen(left, y0 - th).y) > H) continue;
        const SDL_Color row_tint = depth > 0 ? shade(y0 - th / 2) : tint;
        for (int col = 0; col < cols; ++col) {
            const float x0 = left + static_cast<float>(col) * tile;
            const float tw = std::min(tile, look.size.x / 2 - x0);
            const int side = cols == 1 ? 1 : (col == 0 ? 0 : (col == cols - 1 ? 2 : 1));
            const sheet_frame& f = *parts[(r == 0 ? 0 : 3) + side];
            // Clipped at the far edges: only the part of the frame that fits.
            const SDL_Rect src{
                f.x, f.y,
                std::max(1, static_cast<int>(std::lround(static_cast<float>(f.w) * tw / tile))),
                std::max(1, static_cast<int>(std::lround(static_cast<float>(f.h) * th / tile)))};
            const vec2 corners[4] = {to_screen(x0, y0), to_screen(x0 + tw, y0),
                                     to_screen(x0 + tw, y0 - th), to_screen(x0, y0 - th)};
            paint.image(t, src, corners, row_tint);
        }
    }
}

void scene_view::draw_sprite(painter& paint, const entity& e, const follow_camera& camera,
                             vec2 shift, float alpha, float flash) {
    if (e.sprite()->sheet && draw_sheet(paint, e, camera, shift, alpha)) return;
    const sprite_look& look =
        e.animator() ? e.sprite()->look_for(e.animator()->current()) : e.sprite()->look;
    const mat3 m = e.world_matrix();
    const vec3 p = e.position();
    auto place = [&](const std::vector<vec2>& local, std::vector<vec2>& out) {
        out.resize(local.size());
        for (std::size_t i = 0; i < local.size(); ++i) {
            const vec3 w = m * vec3{local[i].x + look.offset.x, local[i].y + look.offset.y, 0};
            out[i] = camera.to_screen({p.x + w.x + shift.x, p.y + w.y + shift.y});
        }
    };

    colour fill = mix(look.fill, k_white, flash);
    colour line = mix(look.outline, k_white, flash);
    fill.a *= alpha;
    line.a *= alpha;

    shape_outline(look.shape, look.size, m_outer);
    place(m_outer, m_screen_outer);
    const float t = k_outline_pixels / camera.pixels_per_unit();
    const vec2 inner{look.size.x - 2 * t, look.size.y - 2 * t};
    if (line.a > 0 && inner.x > 0 && inner.y > 0) {
        shape_outline(look.shape, inner, m_inner);
        place(m_inner, m_screen_inner);
        paint.ring(m_screen_outer.data(), m_screen_inner.data(),
                   static_cast<int>(m_screen_outer.size()), to_sdl(line));
        paint.polygon(m_screen_inner.data(), static_cast<int>(m_screen_inner.size()), to_sdl(fill));
    } else {
        paint.polygon(m_screen_outer.data(), static_cast<int>(m_screen_outer.size()), to_sdl(fill));
    }

    // Ground: a lit band along the top, so a platform reads as something to stand on.
    if (e.layer() == m_platform_layer && look.shape == sprite_shape::box && inner.x > 0 &&
        inner.y > 0) {
        const float band = std::min(0.2f, inner.y * 0.3f);
        const float top = inner.y / 2, x = inner.x / 2;
        m_band = {{-x, top - band}, {x, top - band}, {x, top}, {-x, top}};
        place(m_band, m_screen_inner);
        colour lit = mix(fill, k_white, 0.35f);
        paint.polygon(m_screen_inner.data(), 4, to_sdl(lit));
    }
}

}  // namespace kairon::frontend
