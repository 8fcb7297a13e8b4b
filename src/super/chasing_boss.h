// The shared design of the ten chasing bosses of the super campaign. A boss faces the fighter
// (the entity tagged "Player") every frame, walks toward it between 2 and 10 units, stands and
// fires a fireball from afar, strikes with its "HitBox" child 0.2 s after a solid contact with
// the fighter begins, and takes hits from the fighter's "AttackHitBox" (TakeDamage) and energy
// ball (TakeDamageBall), ignoring further hits for 0.1 s after each. At 0 health it explodes,
// reports to the game manager's level_super and vanishes. Each member of the family is a named
// class of its own over this base, differing only in its starting speed and health.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "engine/world.h"
#include "flow/die_once.h"
#include "flow/family.h"
#include "flow/game_manager.h"
#include "flow/health_bar.h"

namespace kairon::super {

class chasing_boss : public behaviour {
public:
    float speed;  // chasing speed along x, units per second; also the rate of `jump`
    template_ref explosao;
    ref<audio_source> audio1, audio2, audio3, audio4, audio5;  // replaced at start
    std::int32_t damage = 20;  // taken from one overlap of the fighter's strike
    ref<entity> attackHitBox;
    ref<flow::health_bar> healthBar;
    template_ref magia;  // the boss fireball
    ref<entity> firePoint;

    void on_start() override;
    void on_frame() override;
    void on_trigger_begin(const collider_ref& other) override;
    void on_contact_begin(const collider_ref& other) override;
    void on_contact_end(const collider_ref& other) override;

    void TakeDamage(std::int32_t damage);
    void TakeDamageBall(std::int32_t damage);
    void jump();

    std::int32_t current_health() const { return health; }
    std::int32_t ball_hits() const { return countBall; }

protected:
    chasing_boss(float speed_default, std::int32_t health_default)
        : speed(speed_default), health(health_default) {}

    // Registers the family's fields for member T, in declaration order.
    template <class T>
    static void describe_family(type_builder<T>& t);

private:
    void take_hit(std::int32_t damage, bool from_ball);
    void follow();
    float Distance() const;
    void checkmagia();
    void shoot();
    sequence disparar();
    void attackPlayer();
    void resetAttack();
    void resetFollowing();
    void Die();
    void Destroy();
    void ResetDamage();

    std::int32_t health;
    std::int32_t countBall = 0;  // energy-ball hits since the boss was last free in the chase band
    bool isDamage = true;
    bool isMoving = true;
    bool isAttacking = false;
    ref<entity> target;
    ref<entity> ferro;
    ref<kairon::animator> animator;
    bool canShoot = true;
    bool isShooting = false;
    bool isFollowing = false;
    ref<flow::GameManager> gameManager;
    flow::death m_death;  // Die acts once

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"jump", &chasing_boss::jump},
        method{"follow", &chasing_boss::follow},
        method{"checkmagia", &chasing_boss::checkmagia},
        method{"shoot", &chasing_boss::shoot},
        method{"attackPlayer", &chasing_boss::attackPlayer},
        method{"resetAttack", &chasing_boss::resetAttack},
        method{"resetFollowing", &chasing_boss::resetFollowing},
        method{"Die", &chasing_boss::Die},
        method{"Destroy", &chasing_boss::Destroy},
        method{"ResetDamage", &chasing_boss::ResetDamage},
    };
};

template <class T>
void chasing_boss::describe_family(type_builder<T>& t) {
    constexpr auto m = [](auto field) { return flow::member_of<T>(field); };
    t.field("speed", m(&chasing_boss::speed))
        .internal("health", m(&chasing_boss::health))
        .internal("countBall", m(&chasing_boss::countBall))
        .internal("isDamage", m(&chasing_boss::isDamage))
        .internal("isMoving", m(&chasing_boss::isMoving))
        .internal("isAttacking", m(&chasing_boss::isAttacking))
        .internal("target", m(&chasing_boss::target))
        .internal("ferro", m(&chasing_boss::ferro))
        .internal("animator", m(&chasing_boss::animator))
        .field("explosao", m(&chasing_boss::explosao))
        .field("audio1", m(&chasing_boss::audio1))
        .field("audio2", m(&chasing_boss::audio2))
        .field("audio3", m(&chasing_boss::audio3))
        .field("audio4", m(&chasing_boss::audio4))
        .field("audio5", m(&chasing_boss::audio5))
        .field("damage", m(&chasing_boss::damage))
        .field("attackHitBox", m(&chasing_boss::attackHitBox))
        .field("healthBar", m(&chasing_boss::healthBar))
        .field("magia", m(&chasing_boss::magia))
        .field("firePoint", m(&chasing_boss::firePoint))
        .internal("canShoot", m(&chasing_boss::canShoot))
        .internal("isShooting", m(&chasing_boss::isShooting))
        .internal("isFollowing", m(&chasing_boss::isFollowing))
        .internal("gameManager", m(&chasing_boss::gameManager));
}

}  // namespace kairon::super
