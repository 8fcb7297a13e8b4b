#include "story/magia.h"

#include "engine/world.h"
#include "story/ostrel.h"
#include "story/patrol_enemies.h"
#include "story/teleport_enemies.h"

namespace kairon::story {

namespace {
// Every story enemy behaviour the entity carries takes the hit, in this order; finding one
// does not end the search.
using magia_targets =
    flow::type_list<ostrel, ostren, nesmir, zorbo, quenth, mordak, wendak, ostrix, doctor, halvex>;
}  // namespace

void Magia::on_hit(const collider_ref& other) {
    ref<entity> met = other.entity();
    log(met->name());
    audio2->play();
    if (met->tag() == "Ostrel") log(" works");
    world().destroy(self());
    magia_targets::each([&]<class Enemy>() {
        if (ref<Enemy> enemy = met->get<Enemy>()) enemy->TakeDamage(damage);
    });
}

}  // namespace kairon::story
