/*
 * on_start plays the intro and queues fim, which destroys the entity; the timer decides the end,
 * whatever the length of the animation state.
 */
#include "effects/transformacao.h"

#include "engine/world.h"

namespace kairon::effects {

void transformacao::describe(type_builder<transformacao>& t) {
    t.internal("animator", &transformacao::animator);
}

void transformacao::on_start() {
    log("tranformacao iniciou");
    animator = self().animator();
    animator->play("intro");
    call_later(&transformacao::fim, 3.0f);
}

void transformacao::fim() {
    world().destroy(self());
}

}  // namespace kairon::effects
