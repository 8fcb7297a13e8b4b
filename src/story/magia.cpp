#include "story/magia.h"

#include "engine/world.h"
#include "story/patrol_enemies.h"
#include "story/teleport_enemies.h"

namespace kairon::story {

namespace {

// Every story enemy behaviour the entity carries takes the hit, in the order of the members'
// `damage_rank`; finding one does not end the search.
struct target {
    int rank;
    void (*hit)(entity& met, int damage);
};
using story_enemies = flow::join<patrol_family, teleport_family>;
constexpr auto k_targets = flow::by_rank(story_enemies::gather([]<class Enemy>() {
    return target{Enemy::damage_rank, [](entity& met, int damage) {
                      if (ref<Enemy> enemy = met.get<Enemy>()) enemy->TakeDamage(damage);
                  }};
}));
static_assert(flow::ranked_one_to_n(k_targets),
              "each story enemy needs a damage_rank of its own, 1 to the family's size");

}  // namespace

void Magia::on_hit(const collider_ref& other) {
    ref<entity> met = other.entity();
    log(met->name());
    audio2->play();
    if (met->tag() == "Ostrel") log(" works");
    world().destroy(self());
    for (const target& t : k_targets) t.hit(*met, damage);
}

}  // namespace kairon::story
