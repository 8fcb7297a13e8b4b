/*
 * Lists the subsystems' register functions. register_all() calls them in this order, flow first
 * and ads last, so a new subsystem needs an entry here.
 */
#include "game/registry.h"

#include "ads/register.h"
#include "effects/register.h"
#include "flow/register.h"
#include "story/register.h"
#include "super/register.h"

namespace kairon::game {

const std::vector<register_fn>& registry() {
    static const std::vector<register_fn> fns{flow::register_types, effects::register_types,
                                              super::register_types, story::register_types,
                                              ads::register_types};
    return fns;
}

}  // namespace kairon::game
