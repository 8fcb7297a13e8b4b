// The explosion left by every defeated fighter, enemy and boss: it flies off along its own up
// direction, plays "explosao" and removes itself 0.7 s after it starts.
#pragma once

#include "engine/catalogue.h"

namespace kairon::effects {

class explosao_script : public behaviour {
public:
    static constexpr const char* type_name = "explosao_script";
    ref<kairon::body> rb;
    float speed = 20;  // units per second

    static void describe(type_builder<explosao_script>& t);

    void on_start() override;
    void destroyExplosao();

private:
    ref<kairon::animator> animator;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{
        method{"destroyExplosao", &explosao_script::destroyExplosao}};
};

}  // namespace kairon::effects
