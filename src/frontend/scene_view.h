// Draws the world as the camera sees it, in the output's pixels: the scene's backdrop layers
// (or, without one, a sky and a faint world grid so a moving camera reads as motion), then
// every active entity's sprite in z order (creation order within a z). A sheet sprite shows
// the frame of its animator's state (frame_at), turned and mirrored with its entity, terrain
// tiled; a shape sprite takes the look of its state, flashes briefly on a state change, and
// ground (the "Platform" layer) gets a lit top edge. Fast bodies (shots) leave a short trail.
// UI entities are the HUD's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "engine/observer.h"
#include "frontend/camera.h"
#include "frontend/painter.h"
#include "frontend/sheet_textures.h"

namespace kairon {
class world;
struct sheet_frame;
}  // namespace kairon

namespace kairon::frontend {

class scene_view : public world_observer {
public:
    explicit scene_view(const world& w, std::ostream* err = nullptr);
    void draw(painter& paint, const follow_camera& camera);
    std::size_t drawn() const { return m_drawn; }  // sprites in the last picture
    const sheet_textures* textures() const { return m_textures.get(); }

    void on_anim(const entity& e, std::string_view state) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;

    static constexpr double k_flash_seconds = 0.12;
    static constexpr float k_trail_speed = 6;  // units per second before a trail shows
    static constexpr float k_outline_pixels = 2;

private:
    struct item {
        const entity* e;
        int z;
        std::size_t order;
    };
    void draw_backdrop(painter& paint, const follow_camera& camera);
    void draw_sprite(painter& paint, const entity& e, const follow_camera& camera, vec2 shift,
                     float alpha, float flash);
    // A sheet sprite; false when its texture is missing (the shape is drawn instead).
    bool draw_sheet(painter& paint, const entity& e, const follow_camera& camera, vec2 shift,
                    float alpha);
    void draw_tiles(painter& paint, const entity& e, SDL_Texture* t, const follow_camera& camera,
                    vec2 shift, float alpha);

    const world& m_world;
    std::ostream* m_err;
    int m_platform_layer;
    std::unique_ptr<sheet_textures> m_textures;
    bool m_prepare = true;
    std::vector<item> m_items;
    std::vector<vec2> m_outer, m_inner, m_band, m_screen_outer, m_screen_inner;
    std::unordered_map<std::uint64_t, double>
        m_changed;  // entity → game time of its last state change
    std::size_t m_drawn = 0;
};

}  // namespace kairon::frontend
