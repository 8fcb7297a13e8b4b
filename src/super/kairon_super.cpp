/*
 * Turns keys, joystick and touches into the fighter's running, jumping, strikes and charged shot,
 * and handles the damage it takes. Each frame on_frame faces the boss, reads the touches, probes
 * the ground, and then runs, jumps and strikes, in that order, since later steps use flags set by
 * earlier ones. Actions close a flag (isAttacking, canHold, canJump, isMoving) and a delayed call
 * reopens it. Health starts from the game manager, and defeat is reported back to it.
 */
#include "super/kairon_super.h"

#include <string>

#include "flow/hit_rules.h"
#include "super/parts.h"

namespace kairon::super {

// Health is registered as internal because SetPlayerStatus replaces it at start with the game
// manager's value.
void kairon_super::describe(type_builder<kairon_super>& t) {
    t.field("distance", &kairon_super::distance)
        .field("speed", &kairon_super::speed)
        .field("jump", &kairon_super::jump)
        .internal("animator", &kairon_super::animator)
        .internal("rb2d", &kairon_super::rb2d)
        .internal("isGrounded", &kairon_super::isGrounded)
        .field("groundCheck", &kairon_super::groundCheck)
        .field("joystick", &kairon_super::joystick)
        .internal("isAttacking", &kairon_super::isAttacking)
        .internal("bContinuoShot", &kairon_super::bContinuoShot)
        .internal("canHold", &kairon_super::canHold)
        .internal("canJump", &kairon_super::canJump)
        .internal("holdTime", &kairon_super::holdTime)
        .internal("acumTime", &kairon_super::acumTime)
        .field("magia", &kairon_super::magia)
        .field("firePoint", &kairon_super::firePoint)
        .field("audio1", &kairon_super::audio1)
        .field("audio2", &kairon_super::audio2)
        .field("audio3", &kairon_super::audio3)
        .field("audio4", &kairon_super::audio4)
        .field("audio5", &kairon_super::audio5)
        .field("explosao", &kairon_super::explosao)
        .field("damage", &kairon_super::damage)
        .internal("health", &kairon_super::health)
        .field("healthBar", &kairon_super::healthBar)
        .internal("player", &kairon_super::player)
        .internal("target", &kairon_super::target)
        .internal("isMoving", &kairon_super::isMoving)
        .field("attackHitBox", &kairon_super::attackHitBox)
        .internal("gameManager", &kairon_super::gameManager);
}

void kairon_super::on_start() {
    animator = self().animator();
    rb2d = self().body();
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    take_audio(self(), audio3, 2);
    take_audio(self(), audio4, 3);
    take_audio(self(), audio5, 4);
    take_tagged(world(), player, "Player");
    take_tagged(world(), target, "enemy");
    attackHitBox->set_active(false);
    gameManager = flow::GameManager::gameManager(world());
    // Must follow the gameManager lookup, which it reads for the starting health.
    SetPlayerStatus();
}

void kairon_super::SetPlayerStatus() {
    health = gameManager->health_super;
    healthBar->SetMaxHealth(health);
}

namespace {
// Touches count for the fighter on the right half of the screen, the half width rounded down.
bool right_half(const input_state& in, const touch& t) {
    // The comparison is strict: on a screen 1081 wide the half is 540, so a touch at 540 is left
    // and one at 541 is right.
    return t.position.x >
           static_cast<float>(in.screen_width() / 2);  // NOLINT(bugprone-integer-division)
}
}  // namespace

void kairon_super::on_frame() {
    // Skips everything below, charging and striking included, until ResetDamage runs 0.2 s after
    // the hit.
    if (!isMoving) return;  // frozen for a moment after a hit

    if (target) {
        const bool boss_left = target->position().x < self().position().x;
        // Own +x points at the boss, which is what makes the negative push in TakeDamage a push
        // away. Without a target the last facing stays.
        self().set_rotation({0, boss_left ? -180.0f : 0.0f, 0});
    }

    const input_state& in = world().input();
    charge(in);
    track_continuous_strike(in);

    const vec3 probe = groundCheck->position();
    isGrounded =
        world().ray_cast({probe.x, probe.y}, {0, -1}, distance, world().raycast_mask()).has_value();

    run(in);

    // Comes after run, so the x velocity kept here is the one just chosen: a jump while running
    // right leaves at x = speed.
    if ((in.key("up") || joystick->vertical() >= 0.5f) && isGrounded && canJump) {
        rb2d->set_velocity({rb2d->velocity().x, jump});
        animator->play("jump");
    }

    // Holding the key or the touch repeats the strike, as ResetAttack clears isAttacking after 0.2
    // s. A charged shot under way blocks it through canHold.
    if ((in.key("space") || bContinuoShot) && !isAttacking && canHold) {
        isAttacking = true;
        attack_player();
    }
}

void kairon_super::charge(const input_state& in) {
    // Every right-half touch adds the time of the frame's first touch, whichever finger that
    // is, and only the first touch lifting ends a charge.
    const auto& touches = in.touches();
    for (const touch& t : touches) {
        if (!(right_half(in, t) && in.touch_count() >= 1)) continue;
        // Two right-half fingers with a first-touch time of 0.02 s add 0.04 s in one frame, so the
        // charge fills twice as fast.
        acumTime += touches[0].delta_time;
        // acumTime is not cleared here, so canHold is what stops a new shot on every frame. A
        // finger kept down fires again once ResetAttackHold reopens it, about 2.6 s later (0.6 +
        // 2.0).
        if (acumTime >= holdTime && canHold) {
            log("holding");
            animator->play("magia");
            audio4->play();
            canHold = false;
            call_later(&kairon_super::dispararMagia, 0.6f);
        }
        // Lifting the first finger reopens canHold at once, but a shot already scheduled still
        // goes out.
        if (touches[0].phase == touch_phase::ended) {
            acumTime = 0;
            canHold = true;
        }
    }
}

// Runs before the strike test in on_frame, so a new right-half touch can strike in the same frame.
// Phases other than began and ended leave the flag as it was.
void kairon_super::track_continuous_strike(const input_state& in) {
    for (const touch& t : in.touches()) {
        if (t.phase == touch_phase::began && right_half(in, t))
            bContinuoShot = true;
        else if (t.phase == touch_phase::ended && right_half(in, t))
            bContinuoShot = false;
    }
}

// Right is tested first and wins when both directions are held. The vertical velocity is passed
// through unchanged so that running does not disturb a jump or fall. The animation depends on the
// boss: with the fighter at x = 4 and the boss at 10, moving right plays "running" and moving left
// "runback".
void kairon_super::run(const input_state& in) {
    const float vy = rb2d->velocity().y;
    const bool free_to_animate = isGrounded && !isAttacking;
    if (in.key("d") || in.key("right") || joystick->horizontal() >= 0.2f) {
        rb2d->set_velocity({speed, vy});
        if (free_to_animate && target)
            animator->play(target->position().x > self().position().x ? "running" : "runback");
    } else if (in.key("a") || in.key("left") || joystick->horizontal() <= -0.2f) {
        rb2d->set_velocity({-speed, vy});
        if (free_to_animate && target)
            animator->play(target->position().x < self().position().x ? "running" : "runback");
    } else if (free_to_animate && canHold) {
        animator->play("idle");
        // The stop shares the idle condition, so in the air, during a strike or while canHold is
        // false, releasing the controls leaves the x velocity alone.
        rb2d->set_velocity({0, vy});
    }
}

void kairon_super::attack_player() {
    isAttacking = true;
    attackHitBox->set_active(true);
    audio1->play();
    const int n = world().random().range(1, 5);  // 1 to 4
    animator->play("attack" + std::to_string(n));
    // Draws 3 and 4 share audio3.
    if (n == 2)
        audio2->play();
    else if (n == 1)
        audio1->play();
    else
        audio3->play();
    // The strike's hit box stays active for these 0.2 s; ResetAttack switches it off.
    call_later(&kairon_super::ResetAttack, 0.2f);
}

void kairon_super::ResetAttack() {
    isAttacking = false;
    attackHitBox->set_active(false);
}

void kairon_super::ResetAttackHold() {
    canHold = true;
}
void kairon_super::ResetDamage() {
    isMoving = true;
}

void kairon_super::hurt() {
    isMoving = false;
    audio5->play();
}

// Runs 0.6 s after the charge completes, so the ball leaves from where the fire point is by then.
void kairon_super::dispararMagia() {
    shoot();
    call_later(&kairon_super::ResetAttackHold, 2.0f);
}

void kairon_super::shoot() {
    world().instantiate(magia, firePoint->position(), firePoint->rotation());
}

// Every call counts, with no pause between hits as the bosses have. The push scales with frame
// time: at 0.02 s it is 0.18 units.
void kairon_super::TakeDamage(std::int32_t amount) {
    world().input().vibrate();
    health = flow::after_damage(health, amount);
    healthBar->SetHealth(health);
    self().translate({-9.0f * delta_time(), 0, 0});  // pushed back, away from the side it faces
    animator->play("hurt");
    hurt();
    // on_frame is frozen now and would not change the run speed, so it is cleared here; the fall
    // goes on.
    rb2d->set_velocity({0, rb2d->velocity().y});
    log(std::to_string(health));
    if (health <= 0)
        call_later(&kairon_super::Die, 1.0f);  // no protection: every lethal hit asks again
    call_later(&kairon_super::ResetDamage, 0.2f);
}

void kairon_super::Die() {
    // Repeated calls are expected after several lethal hits, and m_death lets one through.
    m_death.die(*this, explosao, player, [&] { gameManager->die(); });
}

void kairon_super::resetJump() {
    canJump = true;
}

void kairon_super::on_trigger_begin(const collider_ref& other) {
    // "HitBox" is the boss's striking child; the amount is the fighter's own damage field,
    // whichever boss struck.
    if (other.entity()->name() == "HitBox") TakeDamage(damage);
}

void kairon_super::on_contact_begin(const collider_ref& other) {
    if (other.entity()->tag() == "enemy") {
        // Touching an enemy blocks jumping for 0.3 s, even on the ground.
        canJump = false;
        call_later(&kairon_super::resetJump, 0.3f);
    }
}

}  // namespace kairon::super
