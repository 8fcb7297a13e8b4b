/*
 * Hands the catalogue one behaviour type per call, except the bosses, which go in together through
 * the every_boss type list.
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
    types.add<kairon_super>();
    flow::add_all<every_boss>(types);
    types.add<fire_ball_script>();
    types.add<fireballEnemy>();
    types.add<charge_meter>();
}

}  // namespace kairon::super
