// The chasing boss's fireball. When it starts it flies against its own right axis at `speed`
// (the boss's fire point faces away from the fighter); on its first trigger overlap it
// removes itself and, if the entity it met is tagged "Player" and carries kairon_super,
// passes `damage` to that fighter's TakeDamage.
#pragma once

#include "flow/shot.h"

namespace kairon::super {

class fireballEnemy : public flow::shot {
public:
    static constexpr const char* type_name = "fireballEnemy";
    // audio2 is taken at launch and never played.
    static constexpr launch launch_row{.direction = -1, .state = nullptr, .sound = true};
    fireballEnemy() : flow::shot(launch_row) {}
    static void describe(type_builder<fireballEnemy>& t) { describe_shot(t); }

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::super
