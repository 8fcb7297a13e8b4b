// The shared design of the patrolling enemies: each frame the enemy walks along its own right
// axis and turns round where its ground probe finds nothing (shooters fire once per turn); a
// solid contact with the "Player" starts an attack animation; `TakeDamage` (only the fighter's
// shot calls it) lowers health, and a defeat leaves an explosion, reports `level` to the game
// manager and removes the enemy. Members differ only in their traits below, which hold their
// defaults and field names; each is a class of its own (patrol_enemies.h).
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/die_once.h"
#include "flow/family.h"
#include "flow/game_manager.h"
#include "flow/hit_rules.h"

namespace kairon::story {

class patrol_enemy : public behaviour {
public:
    // What one member does differently.
    struct traits {
        float speed;               // default walking speed, units per second
        std::int32_t health;       // default health
        bool logs_contact;         // writes " yeahh" when the fighter touches it
        bool attack_animation;     // plays "attack"+n on contact
        float attack_reset;        // seconds from the contact to ResetAttack
        const char* walk_state;    // what ResetAttack plays
        int fire_points;           // shots per turn: 0, 1 (firePoint) or 2 (firePoint1, firePoint2)
        bool dead_animation;       // a lethal hit plays "dead"
        bool death_sound;          // a lethal hit plays the second audio source
        float die_delay;           // seconds from a lethal hit to Die; negative: at once
        float reset_after_hit;     // ResetAttack after every hit, seconds; negative: none
        const char* ground_check;  // the ground probe's field name in scene data
        const char* shot;          // the shot template's field name; null: fires none
    };

    float speed;              // units per second along the entity's own right axis
    float distance = 1;       // length of the ground probe, units
    ref<entity> groundCheck;  // origin of the probe; where the explosion is left
    template_ref explosao;
    template_ref magia;     // the shot of the shooters
    ref<entity> firePoint;  // firePoint, or firePoint1 of a member with two
    ref<entity> firePoint2;
    std::int32_t health;

    // Lowers health by `damage`; a result of 0 or less defeats the enemy.
    void TakeDamage(std::int32_t damage);
    void attack_player();

    void on_start() override;
    void on_frame() override;
    void on_contact_begin(const collider_ref& other) override;

protected:
    explicit patrol_enemy(const traits& t) : speed(t.speed), health(t.health), m_traits(t) {}

    void ResetAttack();
    void Die();
    void shoot();

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"attack_player", &patrol_enemy::attack_player},
        method{"ResetAttack", &patrol_enemy::ResetAttack},
        method{"Die", &patrol_enemy::Die},
    };

protected:
    // Registers the family's fields, under member T's names for them.
    template <class T>
    static void describe_family(type_builder<T>& t);

    // The animator, looked up on the entity again before each use.
    kairon::animator& fresh_animator();

    bool movingRight = true;
    ref<kairon::animator> animator;
    ref<audio_source> audioSource1;  // the hit sound
    ref<audio_source> audioSource2;  // the death sound
    ref<flow::GameManager> gameManager;
    flow::death m_death;  // Die acts once

    // A shooter's methods: the family's and `shoot` (its `callable` names this table).
    static constexpr method_table shooter_callable =
        callable.with<patrol_enemy>(method{"shoot", &patrol_enemy::shoot});

private:
    void fire_from(const ref<entity>& point);

    const traits& m_traits;
};

template <class T>
void patrol_enemy::describe_family(type_builder<T>& t) {
    constexpr const traits& kind = T::kind;
    static_assert((kind.fire_points > 0) == (kind.shot != nullptr), "a shooter names its shot");
    constexpr auto own = [](auto field) { return flow::member_of<T>(field); };
    t.field("speed", own(&patrol_enemy::speed))
        .field("distance", own(&patrol_enemy::distance))
        .internal("movingRight", own(&patrol_enemy::movingRight))
        .internal("animator", own(&patrol_enemy::animator))
        .field(kind.ground_check, own(&patrol_enemy::groundCheck))
        .field("explosao", own(&patrol_enemy::explosao));
    if (kind.fire_points > 0) t.field(kind.shot, own(&patrol_enemy::magia));
    if (kind.fire_points == 1) t.field("firePoint", own(&patrol_enemy::firePoint));
    if (kind.fire_points == 2)
        t.field("firePoint1", own(&patrol_enemy::firePoint))
            .field("firePoint2", own(&patrol_enemy::firePoint2));
    t.internal("audioSource1", own(&patrol_enemy::audioSource1))
        .internal("audioSource2", own(&patrol_enemy::audioSource2))
        .field("health", own(&patrol_enemy::health))
        .internal("gameManager", own(&patrol_enemy::gameManager));
    static_assert((kind.fire_points > 0) == T::callable.has("shoot"),
                  "a shooter's methods are shooter_callable, and only a shooter's");
}

}  // namespace kairon::story
