// The window's effects, made from what the world reports (animation states started, spawns,
// removals) and never fed back to it. What sets each one off is data: animation state names
// and entity tags, as the scenes author them.
//   - hit sparks: an accepted hit, which plays "golpe" (bosses, enemies) or "hurt" (fighters);
//   - dust: a fighter (tagged "Player") landing (leaving "jump") or turning on the ground;
//   - trails: spawned bodies moving faster than k_trail_speed (shots);
//   - screen shake: a fighter's "hurt", and an enemy's "dead" (harder the larger it is drawn,
//     so a boss shakes the screen and a small enemy barely);
//   - a flash: a fighter's "magia", the charge completing.
// Time runs with the game's frames (update() once per logic frame), so a paused game holds
// its effects and a screenshot after N frames is always the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/observer.h"
#include "frontend/render/particles.h"

namespace kairon {
class world;
}

namespace kairon::frontend {

class effects_view : public world_observer {
public:
    explicit effects_view(const world& w) : m_world(w) {}

    void on_anim(const entity& e, std::string_view state) override;
    void on_spawn(const entity& e, std::string_view tmpl, vec3 pos, vec3 rot) override;
    void on_destroy(const entity& e) override;
    void on_scene(std::string_view name, int build_index) override;

    // One logic frame of dt seconds: particles move, trails and turns are looked at.
    void update(float dt);
    void draw(painter& paint, const follow_camera& camera) const {
        m_particles.draw(paint, camera);
    }

    // The camera's shake now, in units, and the flash's strength (0..1).
    vec2 shake() const;
    float flash() const;
    // What the player's comfort settings leave of them: the view's offset (none with shake
    // off) and the flash's alpha over the world, 0..255 (faint with reduced flashing).
    vec2 shake_shown(bool shake_on) const { return shake_on ? shake() : vec2{}; }
    int flash_alpha(bool reduced) const;

    const particle_system& particles() const { return m_particles; }

    static constexpr float k_trail_speed = 6;  // units per second
    static constexpr float k_shake_seconds = 0.3f;
    static constexpr float k_flash_seconds = 0.18f;

private:
    struct watched {
        const entity* e;
        float facing;  // +1 right, -1 left
        bool trail;    // spawned: a shot leaves a trail while fast
    };
    void shake_by(float units);
    vec2 centre_of(const entity& e) const;
    vec2 feet_of(const entity& e) const;

    const world& m_world;
    particle_system m_particles;
    std::unordered_map<std::uint64_t, watched> m_watched;
    std::unordered_map<std::uint64_t, std::string> m_state;  // last state started, per entity
    float m_shake = 0;                                       // units, decaying
    float m_shake_left = 0;                                  // seconds
    float m_flash_left = 0;                                  // seconds
    vec2 m_shake_now;
};

}  // namespace kairon::frontend
