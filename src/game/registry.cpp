#include "game/registry.h"

namespace kairon::game {

// Each lives in its subsystem's folder (src/NAME/register.cpp).
void register_flow(catalogue& types);
void register_super(catalogue& types);
void register_story(catalogue& types);
void register_effects(catalogue& types);
void register_ads(catalogue& types);

const std::vector<register_fn>& registry() {
    static const std::vector<register_fn> fns{register_flow, register_effects, register_super,
                                              register_story, register_ads};
    return fns;
}

}  // namespace kairon::game
