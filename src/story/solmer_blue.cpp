/*
 * Turns keys, touches and the joystick into running, jumping and shooting, and enemy contacts into
 * lost health. The frame step tracks touches and fires, while the physics step tests the ground
 * and sets velocity. They are held together by the flags isMoving, isAttacking and canJump: a hit,
 * a shot or an enemy's touch closes one, and a delayed call opens it again. on_start has to come
 * first, because it fills the animator, body and game manager the rest relies on.
 */
#include "story/solmer_blue.h"

#include <string>

#include "engine/world.h"
#include "flow/hit_rules.h"

namespace kairon::story {

void solmer_blue::describe(type_builder<solmer_blue>& t) {
    t.field("speed", &solmer_blue::speed)
        .field("jump", &solmer_blue::jump)
        .internal("animator", &solmer_blue::animator)
        .internal("rb2d", &solmer_blue::rb2d)
        .internal("isGrounded", &solmer_blue::isGrounded)
        .internal("magia_left", &solmer_blue::magia_left)
        .field("magia", &solmer_blue::magia)
        .field("firePoint", &solmer_blue::firePoint)
        .internal("isAttacking", &solmer_blue::isAttacking)
        .internal("isMoving", &solmer_blue::isMoving)
        .field("joystick", &solmer_blue::joystick)
        .field("audio1", &solmer_blue::audio1)
        .field("audio2", &solmer_blue::audio2)
        .internal("gameManager", &solmer_blue::gameManager)
        .internal("health", &solmer_blue::health)
        .field("explosao", &solmer_blue::explosao)
        .field("damage", &solmer_blue::damage)
        .field("groundCheck", &solmer_blue::groundCheck)
        .field("healthBar", &solmer_blue::healthBar)
        .internal("bContinuoShot", &solmer_blue::bContinuoShot)
        .internal("canJump", &solmer_blue::canJump);
}

// The match is exact and case-sensitive. An enemy whose tag is not listed here neither costs
// health on contact nor blocks jumping.
bool solmer_blue::is_enemy_tag(const std::string& tag) {
    return tag == "Ostrel" || tag == "Ostren" || tag == "Nesmir" || tag == "enemy";
}

void solmer_blue::on_start() {
    gameManager = flow::GameManager::gameManager(world());
    // Needs the game manager fetched just above, since the starting health is read from it.
    SetPlayerStatus();
    animator = self().animator();
    rb2d = self().body();
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    canJump = true;
}

void solmer_blue::SetPlayerStatus() {
    health = gameManager->health;
    healthBar->SetMaxHealth(health);
}

void solmer_blue::on_frame() {
    const input_state& in = world().input();
    // NOLINTNEXTLINE(bugprone-integer-division): the half width is rounded down on purpose
    const float half_width = static_cast<float>(in.screen_width() / 2);
    // Only a touch's begin and end change the flag, so it holds through the frames between. The
    // loop stands before the isMoving test so that a release during a hit's freeze still counts.
    for (const touch& t : in.touches()) {
        if (t.phase == touch_phase::began && t.position.x > half_width)
            bContinuoShot = true;
        else if (t.phase == touch_phase::ended && t.position.x > half_width)
            bContinuoShot = false;
    }
    if (!isMoving || !(in.key("space") || bContinuoShot) || isAttacking) return;
    // Besides spacing the shots, this keeps the physics step from playing "run" or "idle" over the
    // firing animation until ResetAttack clears it.
    isAttacking = true;
    if (magia_left) {
        animator->play("magia_left");
        shoot();
        magia_left = false;
    } else {
        animator->play("magia_right");
        shoot();
        magia_left = true;
    }
    call_later(&solmer_blue::ResetAttack, 0.1f);
}

void solmer_blue::shoot() {
    world().instantiate(magia, firePoint->position(), firePoint->rotation());
}

void solmer_blue::on_physics_step() {
    if (!isMoving) return;
    const input_state& in = world().input();
    const vec3 from = self().position(), to = groundCheck->position();
    // Only the "Platform" layer counts as ground; above anything else the fighter is treated as
    // airborne and cannot jump.
    const std::uint32_t ground = layer_mask(world().layer("Platform"));
    isGrounded = world().line_cast({from.x, from.y}, {to.x, to.y}, ground).has_value();
    if (!isGrounded) animator->play("jump");

    // Keys are tested first; the joystick is read only when no key decides.
    if (in.key("d") || in.key("right") || joystick->horizontal() >= 0.2f) {
        // The vertical part is carried over so that running does not cancel a jump or a fall.
        rb2d->set_velocity({speed, rb2d->velocity().y});
        if (isGrounded && !isAttacking) animator->play("run");
        self().set_rotation({0, 0, 0});
    } else if (in.key("a") || in.key("left") || joystick->horizontal() <= -0.2f) {
        rb2d->set_velocity({-speed, rb2d->velocity().y});
        if (isGrounded && !isAttacking) animator->play("run");
        self().set_rotation({0, -180, 0});
    } else if (isGrounded) {
        if (!isAttacking) animator->play("idle");
        // Reached only on the ground, so letting go in mid-air keeps the horizontal speed. A stick
        // at 0.15 is under the 0.2 threshold and stops the fighter here.
        rb2d->set_velocity({0, rb2d->velocity().y});
    }

    if ((in.key("up") || joystick->vertical() >= 0.5f) && isGrounded && canJump) {
        // Set after the run velocity, so a running jump keeps it: with both defaults at 5 the
        // fighter leaves at (5, 5).
        rb2d->set_velocity({rb2d->velocity().x, jump});
        animator->play("jump");
        audio1->play();
    }
}

void solmer_blue::TakeDamage(std::int32_t amount) {
    health = flow::after_damage(health, amount);
    healthBar->SetHealth(health);
    animator->play("hurt");
    hurt();
    // hurt() has just locked the physics step, which could otherwise stop the run, so the
    // horizontal speed is cleared here.
    rb2d->set_velocity({0, rb2d->velocity().y});
    log(std::to_string(health));
    if (health <= 0) Die();
    call_later(&solmer_blue::ResetDamage, 0.2f);
}

void solmer_blue::hurt() {
    isMoving = false;
    audio2->play();
}

void solmer_blue::ResetAttack() {
    isAttacking = false;
}
void solmer_blue::ResetDamage() {
    isMoving = true;
}
void solmer_blue::resetJump() {
    canJump = true;
}

void solmer_blue::Die() {
    m_death.die(*this, explosao, groundCheck, [&] { gameManager->die(); });
}

void solmer_blue::on_trigger_begin(const collider_ref& other) {
    ref<entity> met = other.entity();
    if (met->tag() == "fallDetector") Die();
    if (is_enemy_tag(met->tag())) canJump = false;
    call_later(&solmer_blue::resetJump, 0.3f);
}

void solmer_blue::on_contact_begin(const collider_ref& other) {
    ref<entity> met = other.entity();
    if (!is_enemy_tag(met->tag())) return;
    canJump = false;
    TakeDamage(damage);
    // This lock outlasts the 0.2 s freeze from TakeDamage, so the fighter can run again about 0.1
    // s before it can jump.
    call_later(&solmer_blue::resetJump, 0.3f);
}

void solmer_blue::jumping() {
    audio1->play();
}
void solmer_blue::running_stop() {
    audio2->stop();
}
void solmer_blue::Restart() {
    world().load_scene(world().scene_name());
}

}  // namespace kairon::story
