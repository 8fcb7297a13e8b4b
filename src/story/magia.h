// `Magia`: the fighter's magic shot. It flies along its own right axis from the moment it
// starts; at its first trigger overlap with anything it plays its impact sound, destroys itself
// and hands its damage to every story enemy behaviour the entity met carries, in a fixed order.
#pragma once

#include "flow/shot.h"

namespace kairon::story {

class Magia : public flow::shot {
public:
    static constexpr const char* type_name = "Magia";
    // audio1 is taken at launch and never played; audio2 is the impact sound.
    static constexpr launch launch_row{.direction = 1, .state = nullptr, .sound = false};
    Magia() : flow::shot(launch_row) {}
    static void describe(type_builder<Magia>& t) { describe_shot(t); }

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::story
