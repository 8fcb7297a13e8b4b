// A destructible object with health of its own: when the health runs out it leaves its death
// effect where it stood (unrotated) and goes.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"

namespace kairon::effects {

class deatheffect : public behaviour {
public:
    static constexpr const char* type_name = "deatheffect";
    template_ref deathEffect;
    std::int32_t health2 = 100;

    static void describe(type_builder<deatheffect>& t);

    void TakeDamage(std::int32_t damage);
    void Die();

    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"Die", &deatheffect::Die}};
};

}  // namespace kairon::effects
