/*
 * Paints one picture of a world through a camera and only reads that world. Between pictures the
 * observer callbacks note when each entity last changed state and whether textures must be
 * prepared again. The draw call then paints the background, gathers the visible entities into a
 * sorted list, and sends each one through the sprite routine, which tries its sheet first and
 * falls back to a plain shape. Positions are worked out in world units with y up and turned into
 * screen pixels by the camera last. Scratch vectors are members reused from sprite to sprite, so
 * their contents last only until the next one.
 */
#include "frontend/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite_sheet.h"
#include "engine/world.h"

namespace kairon::frontend {
namespace {

// Index in the high half, generation in the low half: index 3, generation 2 gives 0x300000002.
// Entities that share an index but not a generation therefore keep separate entries.
std::uint64_t key_of(const entity& e) {
    return (static_cast<std::uint64_t>(e.id().index) << 32) | e.id().generation;
}

constexpr colour k_white{1, 1, 1, 1};
constexpr SDL_Color k_sky_top{22, 28, 52, 255};
constexpr SDL_Color k_sky_bottom{58, 72, 104, 255};
constexpr SDL_Color k_grid{255, 255, 255, 14};
constexpr float k_grid_units = 2;

}  // namespace

// The layer number is looked up once, here. Textures have to wait for the first draw, since they
// need the painter's renderer.
scene_view::scene_view(const world& w, std::ostream* err)
    : m_world(w), m_err(err), m_platform_layer(w.layer("Platform")) {}

// Stamped with game time, the same clock draw() compares against. A further change overwrites the
// stamp and so restarts the flash.
void scene_view::on_anim(const entity& e, std::string_view) {
    m_changed[key_of(e)] = m_world.time();
}
void scene_view::on_destroy(const entity& e) {
    m_changed.erase(key_of(e));
}
// Only raises a flag, because the texture store may not exist yet; the next draw() that finds a
// scene does the work.
void scene_view::on_scene(std::string_view, int) {
    m_changed.clear();
    m_prepare = true;
}

// Needs a scene and an existing texture store; draw() sees to both before calling.
void scene_view::draw_backdrop(painter& paint, const follow_camera& camera) {
    const scene_desc* scene = m_world.scene();
    const float W = camera.viewport().x, H = camera.viewport().y;
    const float ppu = camera.pixels_per_unit();
    bool first = true;
    for (const backdrop_layer& layer : scene->backdrop) {
        SDL_Texture* t = m_textures->get(*layer.sheet);
        const sprite_sheet& sheet = *layer.sheet;
        if (!t) continue;
        const auto tag = sheet.default_tag();
        // The first frame of the default tag, or frame 0 without one; backdrops are not animated.
        const sheet_frame& f = sheet.frames[static_cast<std::size_t>(tag ? tag->from : 0)];
        // The layer sees the camera's travel from the default view scaled by its parallax.
        const vec2 ref = follow_camera::k_default_centre;
        // Parallax 0 pins the layer to the screen and 1 moves it with the world. With 0.25, a
        // camera 10 units right of the default centre shifts the layer's eye by 2.5.
        const vec2 eye = ref + (camera.centre() - ref) * layer.parallax;
        const float h = layer.height * ppu;
        const float w = h * static_cast<float>(f.w) / static_cast<float>(f.h);
        // Screen y grows downwards, so the offset is subtracted; layer.y is the world height of
        // the layer's lower edge.
        const float bottom = H / 2 - (layer.y - eye.y) * ppu;
        const float top = bottom - h;
        float left = W / 2 - eye.x * ppu;
        // Leaves left above -w and at most 0, whichever side it started on: with w = 100, both 250
        // and -250 become -50.
        left -= std::ceil(left / w) * w;  // the copy at or left of the screen's edge
        for (float x = left; x < W; x += w) {
            paint.image(t, SDL_Rect{f.x, f.y, f.w, f.h}, SDL_FRect{x, top, w, h});
            // The farthest layer is the sky: its edge rows stretch to fill the view.
            if (first && top > 0)
                paint.image(t, SDL_Rect{f.x, f.y, f.w, 1}, SDL_FRect{x, 0, w, top});
            if (first && bottom < H)
                paint.image(t, SDL_Rect{f.x, f.y + f.h - 1, f.w, 1},
                            SDL_FRect{x, bottom, w, H - bottom});
        }
        // Reached only by a layer whose texture was found, so if the farthest one is missing the
        // next takes over as sky.
        first = false;
    }
}

void scene_view::draw(painter& paint, const follow_camera& camera) {
    paint.use_pixels();
    if (!m_textures || m_textures.get() == nullptr)
        m_textures = std::make_unique<sheet_textures>(paint.renderer(), m_err);
    const scene_desc* scene = m_world.scene();
    // Without a scene the flag stays up, so preparation is postponed rather than lost.
    if (m_prepare && scene) {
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
        // Starts on the grid line at or left of the view: an edge at 5.3 starts at 4, one at -0.5
        // starts at -2.
        for (float x = std::floor(top_left.x / k_grid_units) * k_grid_units; x <= bottom_right.x;
             x += k_grid_units) {
            const float sx = camera.to_screen({x, 0}).x;
            paint.rect(std::round(sx), 0, line, H, k_grid);
        }
        // World y grows upwards, so the loop climbs from the bottom edge of the view to the top.
        for (float y = std::floor(bottom_right.y / k_grid_units) * k_grid_units; y <= top_left.y;
             y += k_grid_units) {
            const float sy = camera.to_screen({0, y}).y;
            paint.rect(0, std::round(sy), W, line, k_grid);
        }
    }

    m_items.clear();
    const auto& all = m_world.entities();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const entity* e = all[i];
        if (!e->sprite() || e->ui() || e->destroyed() || !e->active()) continue;
        // The list position is kept as a tie-breaker because std::sort does not preserve the order
        // of equal elements.
        m_items.push_back({e, e->sprite()->z, i});
    }
    std::sort(m_items.begin(), m_items.end(), [](const item& a, const item& b) {
        return a.z != b.z ? a.z < b.z : a.order < b.order;
    });

    m_drawn = 0;
    const double now = m_world.time();
    const float ppu = camera.pixels_per_unit();
    for (const item& it : m_items) {
        const entity& e = *it.e;
        const sprite_look& look =
            e.animator() ? e.sprite()->look_for(e.animator()->current()) : e.sprite()->look;

        // Off-screen sprites cost nothing.
        const vec3 p = e.position();
        const vec2 centre = camera.to_screen({p.x, p.y});
        // Radius of a circle around the entity that holds the sprite at any rotation: the offset's
        // length plus half the box's diagonal.
        float reach = (length(look.offset) + length(look.size) / 2) * ppu;
        vec2 velocity;
        if (auto b = e.body()) velocity = b->velocity();
        const float speed = length(velocity);
        // The farthest trail copy lies 3 * 0.018 = 0.054 seconds of travel behind, so 0.06 covers
        // it and a trail is not cut off while still in view.
        if (speed > k_trail_speed) reach += speed * 0.06f * ppu;
        if (centre.x + reach < 0 || centre.x - reach > W || centre.y + reach < 0 ||
            centre.y - reach > H)
            continue;

        float flash = 0;
        if (auto c = m_changed.find(key_of(e)); c != m_changed.end()) {
            const double age = now - c->second;
            // Fades in a straight line from 0.45 to nothing: 0.06 s after the change it is 0.225.
            if (age >= 0 && age < k_flash_seconds)
                flash = static_cast<float>(0.45 * (1 - age / k_flash_seconds));
        }
        if (speed > k_trail_speed) {
            // Farthest copy first, at alphas 0.1, 0.13 and 0.2, so nearer ones and then the sprite
            // itself land on top.
            for (int k = 3; k >= 1; --k)
                draw_sprite(paint, e, camera, velocity * (-0.018f * static_cast<float>(k)),
                            0.4f / static_cast<float>(k + 1), 0);
        }
        draw_sprite(paint, e, camera, {}, 1, flash);
        ++m_drawn;
    }
}

// True means the sheet has dealt with the entity, even if its tiles turned out to be off screen.
// The flash is not passed in, so it shows only on shapes.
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
        // A state without a tag of its own shows frame 0; one without a description loops.
        const sheet_tag* tag = sheet.tag(a->current());
        const anim_state_desc* st = a->desc().find(a->current());
        if (tag) index = frame_at(sheet, *tag, a->state_time(), st ? st->loop : true);
    } else if (const auto tag = sheet.default_tag()) {
        // Without an animator the sheet plays on the world's clock.
        index = frame_at(sheet, *tag, m_world.time(), true);
    }
    const sheet_frame& f = sheet.frames[static_cast<std::size_t>(index)];
    const sprite_look& look = sprite.look;
    const mat3 m = e.world_matrix();
    const vec3 p = e.position();
    const float hw = look.size.x / 2, hh = look.size.y / 2;
    // Clockwise from the top left as seen on screen, y being up here; the corners must keep this
    // order to match the frame's.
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
    // The small allowance stops rounding error from adding an empty column when the size is a
    // whole number of tiles. A width of 2.5 with tile 1 still gives 3.
    const int cols = std::max(1, static_cast<int>(std::ceil(look.size.x / tile - 1e-3f)));
    const int rows = std::max(1, static_cast<int>(std::ceil(look.size.y / tile - 1e-3f)));
    // Boxes larger than a screen are not tiled past what could show.
    if (static_cast<long long>(cols) * rows > 20000) return;
    const float left = -look.size.x / 2, top = look.size.y / 2;
    const SDL_Color tint{255, 255, 255, static_cast<Uint8>(std::lround(255 * alpha))};
    // The tag is dereferenced unchecked, so a tiled sheet must define all six names used below.
    auto frame_of = [&](const char* name) -> const sheet_frame& {
        return sheet.frames[static_cast<std::size_t>(sheet.tag(name)->from)];
    };
    const sheet_frame* parts[6] = {&frame_of("top_left"), &frame_of("top"),  &frame_of("top_right"),
                                   &frame_of("left"),     &frame_of("fill"), &frame_of("right")};
    auto to_screen = [&](float x, float y) {
        const vec3 w = m * vec3{x + look.offset.x, y + look.offset.y, 0};
        return camera.to_screen({p.x + w.x + shift.x, p.y + w.y + shift.y});
    };
    // Off-screen boxes cost nothing: one test on the box's corners.
    const vec2 a = to_screen(left, top), b = to_screen(-left, -top), c = to_screen(-left, top),
               d = to_screen(left, -top);
    const float W = camera.viewport().x, H = camera.viewport().y;
    if (std::max({a.x, b.x, c.x, d.x}) < 0 || std::min({a.x, b.x, c.x, d.x}) > W ||
        std::max({a.y, b.y, c.y, d.y}) < 0 || std::min({a.y, b.y, c.y, d.y}) > H)
        return;
    for (int r = 0; r < rows; ++r) {
        const float y0 = top - static_cast<float>(r) * tile;
        // The last row takes what is left: height 2.5 with tile 1 gives rows of 1, 1 and 0.5.
        const float th = std::min(tile, y0 - (top - look.size.y));
        for (int col = 0; col < cols; ++col) {
            const float x0 = left + static_cast<float>(col) * tile;
            const float tw = std::min(tile, look.size.x / 2 - x0);
            // A single column uses the middle piece, having no separate left and right ends.
            const int side = cols == 1 ? 1 : (col == 0 ? 0 : (col == cols - 1 ? 2 : 1));
            // Row 0 picks from the top three parts and every lower row from the other three, so
            // the bottom row has no edge of its own.
            const sheet_frame& f = *parts[(r == 0 ? 0 : 3) + side];
            // Clipped at the far edges: only the part of the frame that fits.
            const SDL_Rect src{
                f.x, f.y,
                std::max(1, static_cast<int>(std::lround(static_cast<float>(f.w) * tw / tile))),
                std::max(1, static_cast<int>(std::lround(static_cast<float>(f.h) * th / tile)))};
            const vec2 corners[4] = {to_screen(x0, y0), to_screen(x0 + tw, y0),
                                     to_screen(x0 + tw, y0 - th), to_screen(x0, y0 - th)};
            paint.image(t, src, corners, tint);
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
    // The outline's thickness in world units, so it stays 2 pixels at any zoom: at 40 pixels per
    // unit it is 0.05.
    const float t = k_outline_pixels / camera.pixels_per_unit();
    const vec2 inner{look.size.x - 2 * t, look.size.y - 2 * t};
    // A shape too small to hold its outline, or with an invisible one, is filled to its full size
    // instead.
    if (line.a > 0 && inner.x > 0 && inner.y > 0) {
        shape_outline(look.shape, inner, m_inner);
        place(m_inner, m_screen_inner);
        // One count serves both loops, so the outer and inner outlines must have the same number
        // of points. Ring and fill meet without overlapping, which keeps translucent trail copies
        // from blending twice.
        paint.ring(m_screen_outer.data(), m_screen_inner.data(),
                   static_cast<int>(m_screen_outer.size()), to_sdl(line));
        paint.polygon(m_screen_inner.data(), static_cast<int>(m_screen_inner.size()), to_sdl(fill));
    } else {
        paint.polygon(m_screen_outer.data(), static_cast<int>(m_screen_outer.size()), to_sdl(fill));
    }

    // Ground: a lit band along the top, so a platform reads as something to stand on.
    if (e.layer() == m_platform_layer && look.shape == sprite_shape::box && inner.x > 0 &&
        inner.y > 0) {
        // At most 0.2 units, and never over 30% of the inner height: a height of 0.5 gives 0.15.
        const float band = std::min(0.2f, inner.y * 0.3f);
        const float top = inner.y / 2, x = inner.x / 2;
        m_band = {{-x, top - band}, {x, top - band}, {x, top}, {-x, top}};
        // Overwrites the inner outline's screen points, which is fine only because the fill has
        // already been painted.
        place(m_band, m_screen_inner);
        colour lit = mix(fill, k_white, 0.35f);
        paint.polygon(m_screen_inner.data(), 4, to_sdl(lit));
    }
}

}  // namespace kairon::frontend
