/*
 * Types are registered by class; the three sound behaviours come from transformacao.h, which is
 * why no sound header is included.
 */
#include "effects/register.h"

#include "effects/deatheffect.h"
#include "effects/explosao_script.h"
#include "effects/transformacao.h"

namespace kairon::effects {

void register_types(catalogue& types) {
    types.add<explosao_script>();
    types.add<deatheffect>();
    types.add<transformacao>();
    types.add<AudioManager>();
    types.add<SoundManagerScript>();
    types.add<audiorun>();
}

}  // namespace kairon::effects
