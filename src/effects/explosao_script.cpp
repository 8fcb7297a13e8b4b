/*
 * The launch velocity is set once at the start, so turning the entity later does not steer it, and
 * the delayed destroyExplosao ends it without consulting the animation.
 */
#include "effects/explosao_script.h"

#include "engine/world.h"

namespace kairon::effects {

void explosao_script::describe(type_builder<explosao_script>& t) {
    t.field("rb", &explosao_script::rb)
        .field("speed", &explosao_script::speed)
        .internal("animator", &explosao_script::animator);
}

void explosao_script::on_start() {
    const vec3 up = self().up();
    rb->set_velocity({up.x * speed, up.y * speed});
    log("morreu");
    animator = self().animator();
    animator->play("explosao");
    call_later(&explosao_script::destroyExplosao, 0.7f);
}

void explosao_script::destroyExplosao() {
    world().destroy(self());
}

}  // namespace kairon::effects
