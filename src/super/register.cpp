/*
 * Pairs each behaviour type with the name it is registered under; the bosses bring their own
 * type_name through every_boss, so one added to that list needs no line here.
 */
#include "super/register.h"

#include "super/bosses.h"
#include "super/charge_meter.h"
#include "super/fire_ball_script.h"
#include "super/fireball_enemy.h"
#include "super/kairon_super.h"

namespace kairon::super {

// The behaviour types of src/super.
void register_types(catalogue& types) {
    types.add<kairon_super>("kairon_super");
    every_boss::each([&]<class Boss>() { types.add<Boss>(Boss::type_name); });
    types.add<fire_ball_script>("fire_ball_script");
    types.add<fireballEnemy>("fireballEnemy");
    types.add<charge_meter>("charge_meter");
}

}  // namespace kairon::super
