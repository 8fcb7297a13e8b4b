/*
 * Walks the enemy until its ground probe misses, then sends it to one of three points by a random
 * draw. Control passes through on_frame and delayed calls, which share isMoving (walk or stand)
 * and movingLeft (which table is next). A shooting draw clears isMoving, and resetShoot sets it
 * again. Contacts only play attack animations, while hits lower health until Die is scheduled.
 */
#include "story/teleport_enemy.h"

#include <string>

#include "engine/world.h"

namespace kairon::story {

namespace {

// One outcome of a teleport draw.
struct teleport_row {
    int point;     // 1, 2 or 3
    float facing;  // Euler Y at the end, degrees
    bool shoots;   // stops there and fires
};

// Rows 1..3 of table A (used while movingLeft holds) and of table B.
constexpr teleport_row table_a[] = {{1, -180, true}, {2, 0, false}, {3, -180, false}};
// Each table has one shooting row, at point 1 in A and point 2 in B; row 3 leads to the same point
// with opposite facings.
constexpr teleport_row table_b[] = {{1, -180, false}, {2, 0, true}, {3, 0, false}};

}  // namespace

void teleport_enemy::on_start() {
    gameManager = flow::GameManager::gameManager(world());
    take_audio(self(), audioSource1, 0);
    take_audio(self(), audioSource2, 1);
    animator = self().animator();
    if (m_traits.opening) {
        // Stays false until teleport_start sets it, 2.5 s later for mordak.
        isDamage = false;
        animator->play("transformacao");
    }
    call_later(&teleport_enemy::teleport_start, m_traits.start_delay);
}

void teleport_enemy::teleport_start() {
    isMoving = true;
    movingLeft = true;
    animator->play(m_traits.walk_state);
    isDamage = true;
}

void teleport_enemy::on_frame() {
    // Own left depends on facing: at 0 the enemy walks toward world -x, at -180 toward +x.
    if (isMoving) self().translate({-speed * delta_time(), 0, 0});
    // The probe runs in every state, standing still included.
    const vec3 probe = groundCheck->position();
    if (world().ray_cast({probe.x, probe.y}, {0, -1}, distance, world().raycast_mask())) return;
    teleport();
}

void teleport_enemy::move_to(const ref<entity>& point) {
    const vec3 p = point->position();
    self().set_position({p.x, p.y, 0});
}

// Draws a row, moves, turns and perhaps fires. With movingLeft true and c = 1, the enemy lands on
// position1 facing -180, fires, and the next draw uses table B.
void teleport_enemy::teleport() {
    if (m_traits.teleport_animation) animator->play("teletransporte");
    audioSource2->play();
    const bool from_a = movingLeft;
    self().set_rotation({0, from_a ? -180.0f : 0.0f, 0});
    // The upper bound is exclusive, so c is 1 to 3 and c - 1 stays inside the table.
    const std::int32_t c = world().random().range(1, 4);
    const teleport_row& row = (from_a ? table_a : table_b)[c - 1];
    if (row.shoots) isMoving = false;
    move_to(row.point == 1 ? position1 : row.point == 2 ? position2 : position3);
    self().set_rotation({0, row.facing, 0});
    // Fires only after the move and the turn, because shoot reads the fire point's position and
    // rotation at once.
    if (row.shoots) shoot();
    movingLeft = !from_a;
}

void teleport_enemy::shoot() {
    animator->play("magia");
    world().instantiate(magia_mordak_script, firePoint->position(), firePoint->rotation());
    call_later(&teleport_enemy::resetShoot, 0.5f);
}

void teleport_enemy::resetShoot() {
    isMoving = true;
    animator->play("idle");
    move_to(position3);  // keeps the facing it fired with
}

void teleport_enemy::on_contact_begin(const collider_ref& other) {
    if (other.entity()->tag() == "Player") attack_player();
}

void teleport_enemy::attack_player() {
    const std::int32_t n = world().random().range(1, 4);
    animator->play("attack" + std::to_string(n));
    call_later(&teleport_enemy::ResetAttack, 0.3f);
}

void teleport_enemy::ResetAttack() {
    animator->play(m_traits.walk_state);
}

void teleport_enemy::TakeDamage(std::int32_t damage) {
    if (!isDamage) return;
    health = flow::after_damage(health, damage);
    animator->play("golpe");
    audioSource1->play();
    if (health <= 0) {
        animator->play("dead");
        // Further hits in this 0.1 s can schedule Die again; m_death makes it act once.
        call_later(&teleport_enemy::Die, 0.1f);
    }
}

void teleport_enemy::Die() {
    m_death.die(*this, explosao, groundCheck, [&] { gameManager->level(); });
}

}  // namespace kairon::story
