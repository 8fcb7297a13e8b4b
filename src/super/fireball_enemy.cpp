#include "super/fireball_enemy.h"

#include "engine/world.h"
#include "super/kairon_super.h"
#include "super/parts.h"

namespace kairon::game {

void fireballEnemy::describe(type_builder<fireballEnemy>& t) {
    t.field("speed", &fireballEnemy::speed)
        .field("rb", &fireballEnemy::rb)
        .field("damage", &fireballEnemy::damage)
        .field("audio1", &fireballEnemy::audio1)
        .field("audio2", &fireballEnemy::audio2);
}

void fireballEnemy::on_start() {
    const vec3 r = self().right();
    rb->set_velocity({r.x * -speed, r.y * -speed});
    log("disparou");
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    audio1->play();
}

void fireballEnemy::on_hit(const collider_ref& other) {
    const ref<entity> hit = other.entity();
    log(hit->name());
    world().destroy(self());
    if (hit->tag() != "Player") return;
    if (ref<kairon_super> fighter = hit->get<kairon_super>()) fighter->TakeDamage(damage);
}

}  // namespace kairon::game
