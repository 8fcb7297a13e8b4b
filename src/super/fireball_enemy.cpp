/*
 * Spends the shot on whatever it meets first: removal is requested before the tag test, and only
 * damage depends on the tag.
 */
#include "super/fireball_enemy.h"

#include "engine/world.h"
#include "super/kairon_super.h"

namespace kairon::super {

void fireballEnemy::on_hit(const collider_ref& other) {
    const ref<entity> hit = other.entity();
    log(hit->name());
    world().destroy(self());
    if (hit->tag() != "Player") return;
    if (ref<kairon_super> fighter = hit->get<kairon_super>()) fighter->TakeDamage(damage);
}

}  // namespace kairon::super
