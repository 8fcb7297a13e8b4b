// The shared design of the teleporting enemies: the enemy walks along its own left axis, and
// where its ground probe finds nothing it vanishes to one of three authored points, drawn at
// random from table A and table B in turn; one draw in three ends in a stop, a shot, and a
// jump to the third point 0.5 s later. Contact with the "Player" starts an attack animation;
// `TakeDamage` (only the fighter's shot calls it) counts while `isDamage` holds, and a defeat
// leaves an explosion, reports `level` and removes the enemy. Members differ only in their
// traits below and their field names.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/game_manager.h"
#include "flow/hit_rules.h"
#include "story/family.h"

namespace kairon::game {

class teleport_enemy : public behaviour {
public:
    struct traits {
        bool opening;             // starts with "transformacao", deaf to hits until teleport_start
        float start_delay;        // seconds from the start step to teleport_start
        const char* walk_state;   // played by teleport_start and ResetAttack
        bool teleport_animation;  // plays "teletransporte" at every teleport
    };

    float speed = 0;          // units per second along the entity's own left axis
    float distance = 1;       // length of the ground probe, units
    ref<entity> groundCheck;  // origin of the probe; where the explosion is left
    ref<entity> position1;    // teleport points, entities of the scene
    ref<entity> position2;
    ref<entity> position3;  // also where the enemy goes after every shot
    template_ref explosao;
    template_ref magia_mordak_script;
    ref<entity> firePoint;
    std::int32_t health = 900;

    // Lowers health by `damage` unless hits are ignored; 0 or less defeats the enemy.
    void TakeDamage(std::int32_t damage);
    void attack_player();

    void on_start() override;
    void on_frame() override;
    void on_contact_begin(const collider_ref& other) override;

protected:
    explicit teleport_enemy(const traits& t) : m_traits(t) {}

    void ResetAttack();
    void shoot();
    void resetShoot();
    void teleport_start();
    void Die();

    template <class T>
    static void describe_methods(type_builder<T>& t) {
        t.method("attack_player", &T::attack_player)
            .method("ResetAttack", &T::ResetAttack)
            .method("shoot", &T::shoot)
            .method("resetShoot", &T::resetShoot)
            .method("teleport_start", &T::teleport_start)
            .method("Die", &T::Die);
    }

    bool isMoving = false;
    bool movingLeft = false;  // which table the next teleport draws from: A when true
    ref<kairon::animator> animator;
    ref<audio_source> audioSource1;  // the hit sound
    ref<audio_source> audioSource2;  // the teleport sound
    bool isDamage = true;
    ref<GameManager> gameManager;

private:
    void teleport();
    void move_to(const ref<entity>& point);

    const traits& m_traits;
};

}  // namespace kairon::game
