// The banner of the super campaign: its own ad unit, shown when its entity starts, and never
// destroyed by the game, whatever the scene.
#pragma once

#include "ads/banner_behaviour.h"

namespace kairon::ads {

class banner_super : public banner_behaviour {
public:
    static constexpr const char* type_name = "banner_super";
    banner_super() : banner_behaviour("ads.super_banner_unit") {}

    static void describe(type_builder<banner_super>& t);

    void on_start() override;
};

}  // namespace kairon::ads
