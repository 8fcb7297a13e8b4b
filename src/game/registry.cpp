#include "game/registry.h"

#include "ads/register.h"
#include "effects/register.h"
#include "flow/register.h"
#include "story/register.h"
#include "super/register.h"

namespace kairon::game {

const std::vector<register_fn>& registry() {
    static const std::vector<register_fn> fns{register_flow, register_effects, register_super,
                                              register_story, register_ads};
    return fns;
}

}  // namespace kairon::game
