// The super fighter's energy ball. When it starts it flies along its own right axis at
// `speed`; on its first trigger overlap it plays its impact sound, removes itself and passes
// `damage` to TakeDamageBall of every chasing boss behaviour the entity it met carries.
#pragma once

#include <cstdint>

#include "engine/catalogue.h"
#include "flow/hit_rules.h"

namespace kairon::game {

class fire_ball_script : public shot {
public:
    float speed = 20;  // units per second
    ref<kairon::body> rb;
    std::int32_t damage = 20;
    ref<audio_source> audio1;  // launch sound, replaced at start
    ref<audio_source> audio2;  // impact sound, replaced at start

    static void describe(type_builder<fire_ball_script>& t);

    void on_start() override;

protected:
    void on_hit(const collider_ref& other) override;
};

}  // namespace kairon::game
