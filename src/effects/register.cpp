/*
 * Registers the effect and sound behaviours with the catalogue it is given, each under a string
 * spelled like its class.
 */
#include "effects/register.h"

#include "effects/deatheffect.h"
#include "effects/explosao_script.h"
#include "effects/transformacao.h"

namespace kairon::effects {

void register_types(catalogue& types) {
    types.add<explosao_script>("explosao_script");
    types.add<deatheffect>("deatheffect");
    types.add<transformacao>("transformacao");
    types.add<AudioManager>("AudioManager");
    types.add<SoundManagerScript>("SoundManagerScript");
    types.add<audiorun>("audiorun");
}

}  // namespace kairon::effects
