#include "super/fire_ball_script.h"

#include "engine/world.h"
#include "super/bosses.h"
#include "super/parts.h"

namespace kairon::game {

namespace {
// Every boss behaviour the entity carries takes the hit, in this order; finding one does not
// end the search.
template <class... Boss>
void hit_every(const entity& e, std::int32_t damage) {
    (
        [&] {
            if (ref<Boss> b = e.get<Boss>()) b->TakeDamageBall(damage);
        }(),
        ...);
}
}  // namespace

void fire_ball_script::describe(type_builder<fire_ball_script>& t) {
    t.field("speed", &fire_ball_script::speed)
        .field("rb", &fire_ball_script::rb)
        .field("damage", &fire_ball_script::damage)
        .field("audio1", &fire_ball_script::audio1)
        .field("audio2", &fire_ball_script::audio2);
}

void fire_ball_script::on_start() {
    const vec3 r = self().right();
    rb->set_velocity({r.x * speed, r.y * speed});
    log("disparou");
    take_audio(self(), audio1, 0);
    take_audio(self(), audio2, 1);
    audio1->play();
}

void fire_ball_script::on_hit(const collider_ref& other) {
    const ref<entity> hit = other.entity();
    log(hit->name());
    audio2->play();
    world().destroy(self());  // removed at the end of the frame: the damage below still goes out
    hit_every<ferroblack, ulrik, goldenmordak, tarsk, drevan, gundarblaze, gundar, ulrikfull,
              pelvor, gundarnormal>(*hit, damage);
}

}  // namespace kairon::game
