// The player's fighter of the super campaign. Every frame it faces the boss (the entity
// tagged "enemy"), reads joystick, keys and right-half touches, and runs, jumps, strikes with
// its "AttackHitBox" or charges and fires its energy ball. It is hurt by the boss's "HitBox"
// and by boss fireballs (TakeDamage), and dies one second after a hit leaves it at 0 or
// less, asking the game manager to restart the scene. Its parts are taken when it starts.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/catalogue.h"
#include "engine/world.h"
#include "flow/die_once.h"
#include "flow/game_manager.h"
#include "flow/health_bar.h"

namespace kairon::super {

class kairon_super : public behaviour {
public:
    static constexpr const char* type_name = "kairon_super";
    float distance = 1;  // length of the ground probe, units
    float speed = 16;    // running speed, units per second
    float jump = 9;      // vertical velocity of a jump, units per second
    ref<entity> groundCheck;
    ref<kairon::joystick> joystick;
    template_ref magia;  // the energy ball
    ref<entity> firePoint;
    ref<audio_source> audio1, audio2, audio3, audio4, audio5;  // replaced at start
    template_ref explosao;
    std::int32_t damage = 20;  // taken from one touch of the boss's hit box
    ref<flow::health_bar> healthBar;
    ref<entity> attackHitBox;

    static void describe(type_builder<kairon_super>& t);

    void on_start() override;
    void on_frame() override;
    void on_trigger_begin(const collider_ref& other) override;
    void on_contact_begin(const collider_ref& other) override;

    void TakeDamage(std::int32_t damage);
    void SetPlayerStatus();
    void attack_player();
    void ResetAttack();
    void ResetAttackHold();
    void ResetDamage();
    void hurt();
    void dispararMagia();
    void shoot();
    void Die();
    void resetJump();

    std::int32_t current_health() const { return health; }

    // How far the hold has come toward a charge, 0..1; 1 from a completed charge until the
    // fighter may charge again (for the HUD).
    float charge() const {
        return canHold ? std::min(1.0f, std::max(0.0f, acumTime / holdTime)) : 1.0f;
    }

private:
    void charge(const input_state& in);
    void track_continuous_strike(const input_state& in);
    void run(const input_state& in);

    ref<kairon::animator> animator;
    ref<kairon::body> rb2d;
    bool isGrounded = false;
    bool isAttacking = false;
    bool bContinuoShot = false;
    bool canHold = true;
    bool canJump = true;
    float holdTime = 0.8f;  // seconds of holding that complete a charge
    float acumTime = 0;     // seconds held so far
    std::int32_t health = 2000;
    ref<entity> player;
    ref<entity> target;
    bool isMoving = true;
    ref<flow::GameManager> gameManager;
    flow::death m_death;  // Die acts once

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"SetPlayerStatus", &kairon_super::SetPlayerStatus},
        method{"attack_player", &kairon_super::attack_player},
        method{"ResetAttack", &kairon_super::ResetAttack},
        method{"ResetAttackHold", &kairon_super::ResetAttackHold},
        method{"ResetDamage", &kairon_super::ResetDamage},
        method{"hurt", &kairon_super::hurt},
        method{"dispararMagia", &kairon_super::dispararMagia},
        method{"shoot", &kairon_super::shoot},
        method{"Die", &kairon_super::Die},
        method{"resetJump", &kairon_super::resetJump},
    };
};

}  // namespace kairon::super
