// The banner of the game's scenes: shown when its entity starts, except in the closing scene
// "endgame", where it is destroyed again in the same start step.
#pragma once

#include "ads/banner_behaviour.h"

namespace kairon::ads {

class adsbanner : public banner_behaviour {
public:
    static constexpr const char* type_name = "adsbanner";
    adsbanner() : banner_behaviour("ads.banner_unit") {}

    static void describe(type_builder<adsbanner>& t);

    void on_start() override;
};

}  // namespace kairon::ads
