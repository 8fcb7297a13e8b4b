// Draws the world as the camera sees it: a sky, a faint world grid so a moving camera reads
// as motion, then every active entity's sprite in z order (creation order within a z), each in
// the look of its current animation state. Ground (the "Platform" layer) gets a lit top edge;
// a state change flashes briefly, so a strike or a hit pops even when its look is close to
// the last one; fast bodies (shots) leave a short trail. UI entities are the HUD's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/observer.h"
#include "frontend/camera.h"
#include "frontend/painter.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class scene_view : public world_observer {
public:
    explicit scene_view(const world& w);
    void draw(painter& paint, const follow_camera& camera);
    std::size_t drawn() const { return m_drawn; }  // sprites in the last picture

    void on_anim(const entity& e, std::string_view state) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;

    static constexpr double k_flash_seconds = 0.12;
    static constexpr float k_trail_speed = 6;    // units per second before a trail shows
    static constexpr float k_outline_pixels = 2;

private:
    struct item {
        const entity* e;
        int z;
        std::size_t order;
    };
    void draw_sprite(painter& paint, const entity& e, const follow_camera& camera, vec2 shift, float alpha, float flash);

    const world& m_world;
    int m_platform_layer;
    std::vector<item> m_items;
    std::vector<vec2> m_outer, m_inner, m_band, m_screen_outer, m_screen_inner;
    std::unordered_map<std::uint64_t, double> m_changed;  // entity → game time of its last state change
    std::size_t m_drawn = 0;
};

}  // namespace kairon::frontend
