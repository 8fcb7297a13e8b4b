/*
 * TakeDamage lowers health2 through the shared hit rule and calls Die at zero or below; Die can
 * also be called directly, whatever health remains.
 */
#include "effects/deatheffect.h"

#include "engine/world.h"
#include "flow/hit_rules.h"

namespace kairon::effects {

void deatheffect::describe(type_builder<deatheffect>& t) {
    t.field("deathEffect", &deatheffect::deathEffect).field("health2", &deatheffect::health2);
}

void deatheffect::TakeDamage(std::int32_t damage) {
    health2 = flow::after_damage(health2, damage);
    if (health2 <= 0) Die();
}

void deatheffect::Die() {
    world().instantiate(deathEffect, self().position(), {0, 0, 0});
    world().destroy(self());
}

}  // namespace kairon::effects
