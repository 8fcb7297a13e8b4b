#include "frontend/scene_view.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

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

scene_view::scene_view(const world& w) : m_world(w), m_platform_layer(w.layer("Platform")) {}

void scene_view::on_anim(const entity& e, std::string_view) { m_changed[key_of(e)] = m_world.time(); }
void scene_view::on_destroy(const entity& e) { m_changed.erase(key_of(e)); }
void scene_view::on_scene(std::string_view, int) { m_changed.clear(); }

void scene_view::draw(painter& paint, const follow_camera& camera) {
    paint.use_pixels();
    const float W = camera.viewport().x, H = camera.viewport().y;
    paint.rect_gradient(0, 0, W, H, k_sky_top, k_sky_bottom);

    // The grid is fixed to the world, so it slides as the camera moves.
    const vec2 top_left = camera.to_world({0, 0});
    const vec2 bottom_right = camera.to_world({W, H});
    for (float x = std::floor(top_left.x / k_grid_units) * k_grid_units; x <= bottom_right.x; x += k_grid_units) {
        const float sx = camera.to_screen({x, 0}).x;
        paint.rect(std::round(sx), 0, 1, H, k_grid);
    }
    for (float y = std::floor(bottom_right.y / k_grid_units) * k_grid_units; y <= top_left.y; y += k_grid_units) {
        const float sy = camera.to_screen({0, y}).y;
        paint.rect(0, std::round(sy), W, 1, k_grid);
    }

    m_items.clear();
    const auto& all = m_world.entities();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const entity* e = all[i];
        if (!e->sprite() || e->ui() || e->destroyed() || !e->active()) continue;
        m_items.push_back({e, e->sprite()->z, i});
    }
    std::sort(m_items.begin(), m_items.end(), [](const item& a, const item& b) { return a.z != b.z ? a.z < b.z : a.order < b.order; });

    m_drawn = 0;
    const double now = m_world.time();
    const float ppu = camera.pixels_per_unit();
    for (const item& it : m_items) {
        const entity& e = *it.e;
        const sprite_look& look = e.animator() ? e.sprite()->look_for(e.animator()->current()) : e.sprite()->look;

        // Off-screen sprites cost nothing.
        const vec3 p = e.position();
        const vec2 centre = camera.to_screen({p.x, p.y});
        float reach = (length(look.offset) + length(look.size) / 2) * ppu;
        vec2 velocity;
        if (auto b = e.body()) velocity = b->velocity();
        const float speed = length(velocity);
        if (speed > k_trail_speed) reach += speed * 0.06f * ppu;
        if (centre.x + reach < 0 || centre.x - reach > W || centre.y + reach < 0 || centre.y - reach > H) continue;

        float flash = 0;
        if (auto c = m_changed.find(key_of(e)); c != m_changed.end()) {
            const double age = now - c->second;
            if (age >= 0 && age < k_flash_seconds) flash = static_cast<float>(0.45 * (1 - age / k_flash_seconds));
        }
        if (speed > k_trail_speed) {
            for (int k = 3; k >= 1; --k) draw_sprite(paint, e, camera, velocity * (-0.018f * static_cast<float>(k)), 0.4f / static_cast<float>(k + 1), 0);
        }
        draw_sprite(paint, e, camera, {}, 1, flash);
        ++m_drawn;
    }
}

void scene_view::draw_sprite(painter& paint, const entity& e, const follow_camera& camera, vec2 shift, float alpha, float flash) {
    const sprite_look& look = e.animator() ? e.sprite()->look_for(e.animator()->current()) : e.sprite()->look;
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
        paint.ring(m_screen_outer.data(), m_screen_inner.data(), static_cast<int>(m_screen_outer.size()), to_sdl(line));
        paint.polygon(m_screen_inner.data(), static_cast<int>(m_screen_inner.size()), to_sdl(fill));
    } else {
        paint.polygon(m_screen_outer.data(), static_cast<int>(m_screen_outer.size()), to_sdl(fill));
    }

    // Ground: a lit band along the top, so a platform reads as something to stand on.
    if (e.layer() == m_platform_layer && look.shape == sprite_shape::box && inner.x > 0 && inner.y > 0) {
        const float band = std::min(0.2f, inner.y * 0.3f);
        const float top = inner.y / 2, x = inner.x / 2;
        m_band = {{-x, top - band}, {x, top - band}, {x, top}, {-x, top}};
        place(m_band, m_screen_inner);
        colour lit = mix(fill, k_white, 0.35f);
        paint.polygon(m_screen_inner.data(), 4, to_sdl(lit));
    }
}

}  // namespace kairon::frontend
