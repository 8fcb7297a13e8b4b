// The chasing boss's fireball. When it starts it flies against its own right axis at `speed`
// (the boss's fire point faces away from the fighter); on its first trigger overlap it
// removes itself and, if the entity it met is tagged "Player" and carries kairon_super,
// passes `damage` to that fighter's TakeDamage.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/hit_rules.h"

namespace kairon::game {

class fireballEnemy : public shot {
public:
    float speed = 20;  // units per second
    ref<kairon::body> rb;
    std::int32_t damage = 20;
    ref<audio_source> audio1;  // launch sound, replaced at start
    ref<audio_source> audio2;  // taken at start, never played

    static void describe(type_builder<fireballEnemy>& t);

    void on_start() override;

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::game
