// The shared design of the teleporting enemies: the enemy walks along its own left axis, and
// where its ground probe finds nothing it vanishes to one of three authored points, drawn at
// random from table A and table B in turn; one draw in three ends in a stop, a shot, and a
// jump to the third point 0.5 s later. Contact with the "Player" starts an attack animation;
// `TakeDamage` (only the fighter's shot calls it) counts while `isDamage` holds, and a defeat
// leaves an explosion, reports `level` and removes the enemy. Members differ only in their
// traits below, which name their fields too (teleport_enemies.h).
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/die_once.h"
#include "flow/family.h"
#include "flow/game_manager.h"
#include "flow/hit_rules.h"

namespace kairon::story {

class teleport_enemy : public behaviour {
public:
    struct traits {
        bool opening;              // starts with "transformacao", deaf to hits until teleport_start
        float start_delay;         // seconds from the start step to teleport_start
        const char* walk_state;    // played by teleport_start and ResetAttack
        bool teleport_animation;   // plays "teletransporte" at every teleport
        const char* ground_check;  // the field names in scene data of the ground probe
        const char* positions[3];  // and of the three teleport points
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

    // Registers the family's fields, under member T's names for them.
    template <class T>
    static void describe_family(type_builder<T>& t);

    bool isMoving = false;
    bool movingLeft = false;  // which table the next teleport draws from: A when true
    ref<kairon::animator> animator;
    ref<audio_source> audioSource1;  // the hit sound
    ref<audio_source> audioSource2;  // the teleport sound
    bool isDamage = true;
    ref<flow::GameManager> gameManager;
    flow::death m_death;  // Die acts once

private:
    void teleport();
    void move_to(const ref<entity>& point);

    const traits& m_traits;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"attack_player", &teleport_enemy::attack_player},
        method{"ResetAttack", &teleport_enemy::ResetAttack},
        method{"shoot", &teleport_enemy::shoot},
        method{"resetShoot", &teleport_enemy::resetShoot},
        method{"teleport_start", &teleport_enemy::teleport_start},
        method{"Die", &teleport_enemy::Die},
    };
};

template <class T>
void teleport_enemy::describe_family(type_builder<T>& t) {
    constexpr const traits& kind = T::kind;
    constexpr auto own = [](auto field) { return flow::member_of<T>(field); };
    t.field("speed", own(&teleport_enemy::speed))
        .field("distance", own(&teleport_enemy::distance))
        .internal("isMoving", own(&teleport_enemy::isMoving))
        .internal("movingLeft", own(&teleport_enemy::movingLeft))
        .internal("animator", own(&teleport_enemy::animator))
        .field(kind.ground_check, own(&teleport_enemy::groundCheck))
        .field(kind.positions[0], own(&teleport_enemy::position1))
        .field(kind.positions[1], own(&teleport_enemy::position2))
        .field(kind.positions[2], own(&teleport_enemy::position3))
        .field("explosao", own(&teleport_enemy::explosao))
        .field("magia_mordak_script", own(&teleport_enemy::magia_mordak_script))
        .field("firePoint", own(&teleport_enemy::firePoint))
        .internal("audioSource1", own(&teleport_enemy::audioSource1))
        .internal("audioSource2", own(&teleport_enemy::audioSource2))
        .field("health", own(&teleport_enemy::health))
        .internal("isDamage", own(&teleport_enemy::isDamage))
        .internal("gameManager", own(&teleport_enemy::gameManager));
}

}  // namespace kairon::story
