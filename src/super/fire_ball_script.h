// The super fighter's energy ball. When it starts it flies along its own right axis at
// `speed`; on its first trigger overlap it plays its impact sound, removes itself and passes
// `damage` to TakeDamageBall of every chasing boss behaviour the entity it met carries.
#pragma once

#include "flow/shot.h"

namespace kairon::super {

class fire_ball_script : public flow::shot {
public:
    static constexpr const char* type_name = "fire_ball_script";
    static constexpr launch launch_row{.direction = 1, .state = nullptr, .sound = true};
    fire_ball_script() : flow::shot(launch_row) {}
    static void describe(type_builder<fire_ball_script>& t) { describe_shot(t); }

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::super
