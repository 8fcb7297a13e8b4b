#include "super/chasing_boss.h"

#include <algorithm>
#include <string>

#include "flow/hit_rules.h"
#include "super/parts.h"

namespace kairon::super {

namespace {
constexpr float k_chase_min = 2;   // units: nearer than this the boss stands its ground
constexpr float k_chase_max = 10;  // units: farther than this it fires instead of chasing
constexpr float k_held_near = 4;   // units: a held boss this near shows its idle stance
constexpr float k_push = 9;        // units per second of frame time, each push-back
}  // namespace

void chasing_boss::on_start() {
    take_tagged(world(), target, "Player");
    take_tagged(world(), ferro, "enemy");
    animator = self().animator();
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    take_audio(self(), audio3, 2);
    take_audio(self(), audio4, 3);
    take_audio(self(), audio5, 4);
    attackHitBox->set_active(false);
    healthBar->SetMaxHealth(health);
    gameManager = flow::GameManager::gameManager(world());
}

void chasing_boss::on_frame() {
    // Facing the fighter puts the boss's own +x away from it: pushes in the own frame move
    // the boss back, and the fireball, flying against its right axis, goes toward the fighter.
    if (target)
        self().set_rotation({0, target->position().x < self().position().x ? 0.0f : -180.0f, 0});
    if (!target) {
        animator->play("idle");
        return;
    }
    if (countBall > 0) follow();  // a boss hit by the energy ball comes after the fighter

    const float d = Distance();
    if (d <= k_chase_max && d >= k_chase_min && isMoving) {
        countBall = 0;
        if (isFollowing)
            animator->play("idle");
        else
            follow();
        return;
    }
    if (d > k_chase_max && isMoving && !isShooting) {
        animator->play("idle");
        // One pending call per far frame; the first one fires.
        call_later(&chasing_boss::checkmagia, 2.0f);
        return;
    }
    if (d < k_held_near && !isMoving && !isAttacking) animator->play("idle");
}

void chasing_boss::follow() {
    if (!target) return;
    const vec3 at = self().position();
    const float tx = target->position().x;
    if (at.x == tx) return;
    const float facing = at.x > tx ? 0.0f : -180.0f;
    if (!isMoving) return;
    animator->play("running");
    self().set_rotation({0, facing, 0});
    const float step = speed * delta_time();
    const float x = at.x + std::clamp(tx - at.x, -step, step);  // never past the fighter's x
    self().set_position({x, at.y, 0});
}

float chasing_boss::Distance() const {
    if (!target) return 0;
    return length(self().position() - target->position());
}

void chasing_boss::checkmagia() {
    if (!canShoot || isFollowing) return;
    canShoot = false;
    isShooting = true;
    shoot();
}

void chasing_boss::shoot() {
    animator->play("magia");
    start_sequence(disparar());
}

sequence chasing_boss::disparar() {
    canShoot = false;
    world().instantiate(magia, firePoint->position(), firePoint->rotation());
    co_await wait(2.0f);
    canShoot = true;
    isShooting = false;
}

void chasing_boss::attackPlayer() {
    if (!target) return;
    isAttacking = true;
    attackHitBox->set_active(true);
    const int n = world().random().range(1, 4);
    if (n == 2)
        audio2->play();
    else if (n == 1)
        audio1->play();
    else
        audio3->play();
    animator = self().animator();
    animator->play("attack" + std::to_string(n));
    self().translate({k_push * delta_time(), 0, 0});
    self().translate({k_push * delta_time(), 0, 0});
    isMoving = false;
    call_later(&chasing_boss::resetAttack, 0.2f);
}

void chasing_boss::resetAttack() {
    isDamage = true;
    isMoving = true;
    attackHitBox->set_active(false);
    isAttacking = false;
}

void chasing_boss::resetFollowing() {
    isFollowing = false;
}

void chasing_boss::TakeDamage(std::int32_t amount) {
    take_hit(amount, false);
}
void chasing_boss::TakeDamageBall(std::int32_t amount) {
    take_hit(amount, true);
}

void chasing_boss::take_hit(std::int32_t amount, bool from_ball) {
    if (!isDamage) return;  // inside the 0.1 s after the last hit: dropped whole
    health = flow::after_damage(health, amount);
    if (from_ball) ++countBall;
    healthBar->SetHealth(health);
    animator = self().animator();
    animator->play("golpe");
    audio5->play();
    isMoving = false;
    self().translate({k_push * delta_time(), 0, 0});
    isDamage = false;
    if (health <= 0) {
        animator = self().animator();
        animator->play("dead");
        call_later(&chasing_boss::Die, 0.1f);
    }
    call_later(&chasing_boss::resetAttack, 0.1f);
}

void chasing_boss::Die() {
    m_death.die(*this, explosao, ferro, [&] {
        gameManager->level_super();
        target.reset();
    });
}

void chasing_boss::Destroy() {
    world().destroy(self());
}
void chasing_boss::ResetDamage() {}
void chasing_boss::jump() {
    self().translate({0, speed * delta_time(), 0});
}

void chasing_boss::on_trigger_begin(const collider_ref& other) {
    const ref<entity> e = other.entity();
    if (e->name() == "AttackHitBox") TakeDamage(damage);
    if (e->name() == "Magia") log("works");
}

void chasing_boss::on_contact_begin(const collider_ref& other) {
    if (other.entity()->tag() != "Player" || !target) return;
    isFollowing = true;
    call_later(&chasing_boss::attackPlayer, 0.2f);
    self().translate({k_push * delta_time(), 0, 0});
}

void chasing_boss::on_contact_end(const collider_ref& other) {
    if (other.entity()->tag() == "Player" && target)
        call_later(&chasing_boss::resetFollowing, 0.2f);
}

}  // namespace kairon::super
