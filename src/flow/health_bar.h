// A health bar: drives a UI slider and tints its fill image with a gradient, so the colour
// follows how full the bar is. Owners call SetMaxHealth once when they start and SetHealth
// after every change; the bar knows nothing of its owner.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"

namespace kairon::flow {

class health_bar : public behaviour {
public:
    static constexpr const char* type_name = "health_bar";
    ref<kairon::slider> slider;
    kairon::gradient gradient;
    ref<kairon::image> fill;

    static void describe(type_builder<health_bar>& t);

    void SetMaxHealth(std::int32_t health);
    void SetHealth(std::int32_t health);
};

}  // namespace kairon::flow
