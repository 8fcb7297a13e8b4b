// `Magia`: the fighter's magic shot. It flies along its own right axis from the moment it
// starts; at its first trigger overlap with anything it plays its impact sound, destroys itself
// and hands its damage to every story enemy behaviour the entity met carries, in a fixed order.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/hit_rules.h"

namespace kairon::game {

class Magia : public shot {
public:
    float speed = 20;  // units per second
    ref<kairon::body> rb;
    std::int32_t damage = 20;
    ref<audio_source> audio1;  // replaced at launch by the first audio source; not played
    ref<audio_source> audio2;  // replaced at launch by the second: the impact sound

    static void describe(type_builder<Magia>& t);

    void on_start() override;

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::game
