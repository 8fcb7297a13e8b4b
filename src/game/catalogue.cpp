/*
 * Fills a catalogue with demo_beacon first, then the registry's entries in their order; the shared
 * one is built on first use.
 */
#include "game/catalogue.h"

#include "demo/demo_beacon.h"
#include "game/registry.h"

namespace kairon::game {

void register_all(catalogue& types) {
    types.add<demo::demo_beacon>();
    for (const auto& add : registry()) add(types);
}

const catalogue& game_catalogue() {
    static const catalogue types = [] {
        catalogue c;
        register_all(c);
        return c;
    }();
    return types;
}

}  // namespace kairon::game
