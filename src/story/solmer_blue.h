// `solmer_blue`: the player's fighter in the story campaign. Movement and the ground test run
// in the physics step; firing (a shot about every 0.1 s while "space" or a right-half touch is
// held, alternating "magia_left" and "magia_right") runs every frame. Touching an enemy costs
// `damage` and blocks jumping for 0.3 s; a hit freezes the controls for 0.2 s; health at 0 or
// a "fallDetector" region kills the fighter at once, and the game manager restarts the scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/catalogue.h"
#include "flow/die_once.h"
#include "flow/game_manager.h"
#include "flow/health_bar.h"

namespace kairon::story {

class solmer_blue : public behaviour {
public:
    static constexpr const char* type_name = "solmer_blue";
    float speed = 5;  // running speed, units per second
    float jump = 5;   // vertical velocity given at a jump, units per second
    template_ref magia;
    ref<entity> firePoint;
    ref<kairon::joystick> joystick;
    ref<audio_source> audio1;  // replaced at start by audio source 0: the jump sound
    ref<audio_source> audio2;  // replaced at start by audio source 1: the hurt sound
    template_ref explosao;
    std::int32_t damage = 20;  // what one contact with an enemy costs
    ref<flow::health_bar> healthBar;

    static void describe(type_builder<solmer_blue>& t);

    void TakeDamage(std::int32_t damage);
    void SetPlayerStatus();
    void shoot();
    void ResetAttack();
    void hurt();
    void ResetDamage();
    void Die();
    void resetJump();

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void on_trigger_begin(const collider_ref& other) override;
    void on_contact_begin(const collider_ref& other) override;

    std::int32_t current_health() const { return health; }

private:
    // Reachable from authored animation data only.
    void jumping();
    void running_stop();
    void Restart();

    static bool is_enemy_tag(const std::string& tag);

    ref<kairon::animator> animator;
    ref<kairon::body> rb2d;
    bool isGrounded = false;
    bool magia_left = true;  // the next shot plays "magia_left"
    bool isAttacking = false;
    bool isMoving = true;  // false for 0.2 s after each hit
    ref<flow::GameManager> gameManager;
    flow::death m_death;  // Die acts once
    std::int32_t health = 0;
    ref<entity> groundCheck;     // end of the ground test; stored in scene data
    bool bContinuoShot = false;  // a right-half touch is down
    bool canJump = false;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"SetPlayerStatus", &solmer_blue::SetPlayerStatus},
        method{"shoot", &solmer_blue::shoot},
        method{"ResetAttack", &solmer_blue::ResetAttack},
        method{"hurt", &solmer_blue::hurt},
        method{"ResetDamage", &solmer_blue::ResetDamage},
        method{"Die", &solmer_blue::Die},
        method{"resetJump", &solmer_blue::resetJump},
        method{"jumping", &solmer_blue::jumping},
        method{"running_stop", &solmer_blue::running_stop},
        method{"Restart", &solmer_blue::Restart},
    };
};

}  // namespace kairon::story
