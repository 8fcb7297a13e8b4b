#include "super/fire_ball_script.h"

#include "engine/world.h"
#include "super/bosses.h"

namespace kairon::super {

void fire_ball_script::on_hit(const collider_ref& other) {
    const ref<entity> hit = other.entity();
    log(hit->name());
    audio2->play();
    world().destroy(self());  // removed at the end of the frame: the damage below still goes out
    // Finding one boss does not end the search.
    every_boss::each([&]<class Boss>() {
        if (ref<Boss> b = hit->get<Boss>()) b->TakeDamageBall(damage);
    });
}

}  // namespace kairon::super
