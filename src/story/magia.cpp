#include "story/magia.h"

#include "engine/world.h"
#include "story/doctor.h"
#include "story/halvex.h"
#include "story/mordak.h"
#include "story/nesmir.h"
#include "story/ostrel.h"
#include "story/ostren.h"
#include "story/ostrix.h"
#include "story/quenth.h"
#include "story/wendak.h"
#include "story/zorbo.h"

namespace kairon::game {

namespace {

template <class Enemy>
void hit_if_carried(const entity& met, std::int32_t damage) {
    if (ref<Enemy> enemy = met.get<Enemy>()) enemy->TakeDamage(damage);
}

}  // namespace

void Magia::describe(type_builder<Magia>& t) {
    t.field("speed", &Magia::speed)
        .field("rb", &Magia::rb)
        .field("damage", &Magia::damage)
        .field("audio1", &Magia::audio1)
        .field("audio2", &Magia::audio2);
}

void Magia::on_start() {
    const vec3 r = self().right();
    rb->set_velocity({r.x * speed, r.y * speed});
    log("disparou");
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
}

void Magia::on_hit(const collider_ref& other) {
    ref<entity> met = other.entity();
    log(met->name());
    audio2->play();
    if (met->tag() == "Ostrel") log(" works");
    world().destroy(self());
    // Every type is tried: finding one does not end the search.
    hit_if_carried<ostrel>(*met, damage);
    hit_if_carried<ostren>(*met, damage);
    hit_if_carried<nesmir>(*met, damage);
    hit_if_carried<zorbo>(*met, damage);
    hit_if_carried<quenth>(*met, damage);
    hit_if_carried<mordak>(*met, damage);
    hit_if_carried<wendak>(*met, damage);
    hit_if_carried<ostrix>(*met, damage);
    hit_if_carried<doctor>(*met, damage);
    hit_if_carried<halvex>(*met, damage);
}

}  // namespace kairon::game
