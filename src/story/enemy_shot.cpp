#include "story/enemy_shot.h"

#include "engine/world.h"
#include "story/solmer_blue.h"

namespace kairon::game {

void enemy_shot::on_start() {
    const vec3 r = self().right();
    const float s = m_traits.direction * speed;
    rb->set_velocity({r.x * s, r.y * s});
    if (m_traits.launch_state) {
        animator = self().animator();
        animator->play(m_traits.launch_state);
    }
    log("disparou");
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    if (m_traits.launch_sound) audio1->play();
}

void enemy_shot::on_hit(const collider_ref& other) {
    ref<entity> met = other.entity();
    log(met->name());
    if (m_traits.impact_sound) audio2->play();
    if (m_traits.works_tag && met->tag() == m_traits.works_tag) log(" works");
    world().destroy(self());
    if (!m_traits.damages_fighter) return;
    if (ref<solmer_blue> fighter = met->get<solmer_blue>()) fighter->TakeDamage(damage);
}

}  // namespace kairon::game
