/*
 * Carries out a shot's hit as its traits row directs. The code after destroy() still reads
 * m_traits and damage, so the shot must stay alive until on_hit() returns.
 */
#include "story/enemy_shot.h"

#include "engine/world.h"
#include "story/solmer_blue.h"

namespace kairon::story {

void enemy_shot::on_hit(const collider_ref& other) {
    ref<entity> met = other.entity();
    log(met->name());
    if (m_traits.impact_sound) audio2->play();
    if (m_traits.works_tag && met->tag() == m_traits.works_tag) log(" works");
    world().destroy(self());
    if (!m_traits.damages_fighter) return;
    if (ref<solmer_blue> fighter = met->get<solmer_blue>()) fighter->TakeDamage(damage);
}

}  // namespace kairon::story
