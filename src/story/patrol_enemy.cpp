/*
 * Moves a patrolling enemy, turns it at ledges and carries a hit through to its removal. The frame
 * step walks, probes the ground and may shoot; contact and shooting both end in a delayed
 * ResetAttack, which puts the walk animation back. TakeDamage reaches Die directly or through a
 * delayed call, and the member's traits pick the branch at each of these points.
 */
#include "story/patrol_enemy.h"

#include <string>

#include "engine/world.h"

namespace kairon::story {

kairon::animator& patrol_enemy::fresh_animator() {
    animator = self().animator();
    return *animator;
}

void patrol_enemy::on_start() {
    gameManager = flow::GameManager::gameManager(world());
}

void patrol_enemy::on_frame() {
    self().translate({speed * delta_time(), 0, 0});
    const vec3 probe = groundCheck->position();
    if (world().ray_cast({probe.x, probe.y}, {0, -1}, distance, world().raycast_mask())) return;
    // The ground ends: turn round. The probe and fire points are children, so they swing too.
    if (movingRight) {
        // Half a turn about y reverses the right axis the walk follows, so `speed` keeps its sign:
        // at 3, a 0.1 s frame covers 0.3 units either way.
        self().set_rotation({0, -180, 0});
        movingRight = false;
    } else {
        self().set_rotation({0, 0, 0});
        movingRight = true;
    }
    if (m_traits.fire_points > 0) shoot();
}

void patrol_enemy::on_contact_begin(const collider_ref& other) {
    if (other.entity()->tag() != "Player") return;
    if (m_traits.logs_contact) log(" yeahh");
    attack_player();
}

void patrol_enemy::attack_player() {
    if (m_traits.attack_animation) {
        const std::int32_t n = world().random().range(1, 4);
        fresh_animator().play("attack" + std::to_string(n));
    }
    call_later(&patrol_enemy::ResetAttack, m_traits.attack_reset);
}

void patrol_enemy::ResetAttack() {
    fresh_animator().play(m_traits.walk_state);
}

void patrol_enemy::fire_from(const ref<entity>& point) {
    world().instantiate(magia, point->position(), point->rotation());
}

void patrol_enemy::shoot() {
    fresh_animator().play("magia");
    fire_from(firePoint);
    if (m_traits.fire_points > 1) fire_from(firePoint2);
    call_later(&patrol_enemy::ResetAttack, 0.2f);
}

void patrol_enemy::TakeDamage(std::int32_t damage) {
    health = flow::after_damage(health, damage);
    fresh_animator().play("golpe");
    take_audio(self(), audioSource1, 0);
    take_audio(self(), audioSource2, 1);
    audioSource1->play();
    if (health <= 0) {
        if (m_traits.dead_animation) fresh_animator().play("dead");
        if (m_traits.death_sound) audioSource2->play();
        // With -1 Die runs inside this call; with 0.4 the enemy walks on meanwhile, and another
        // hit schedules Die again, which is why Die goes through m_death.
        if (m_traits.die_delay < 0)
            Die();
        else
            call_later(&patrol_enemy::Die, m_traits.die_delay);
    }
    if (m_traits.reset_after_hit >= 0)
        call_later(&patrol_enemy::ResetAttack, m_traits.reset_after_hit);
}

void patrol_enemy::Die() {
    m_death.die(*this, explosao, groundCheck, [&] { gameManager->level(); });
}

}  // namespace kairon::story
