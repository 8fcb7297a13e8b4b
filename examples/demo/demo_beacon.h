// A small behaviour for the engine's demo scene: it logs what it meets, blinks on a delayed
// call, and runs a timed sequence that spawns a crate and plays its sounds.
#pragma once

#include "engine/catalogue.h"
#include "engine/world.h"

namespace kairon::demo {

class demo_beacon : public behaviour {
public:
    static constexpr const char* type_name = "demo_beacon";
    float interval = 1.0f;    // seconds between blinks
    std::int32_t crates = 3;  // crates the sequence drops
    template_ref crate;
    ref<entity> dropPoint;
    ref<entity> lamp;  // the demo leaves it empty, to show the missing-reference guard

    static void describe(type_builder<demo_beacon>& t);

    void on_start() override;
    void on_trigger_begin(const collider_ref& other) override;
    void on_contact_begin(const collider_ref& other) override;

private:
    void blink();
    sequence drop_crates();

    ref<audio_source> m_chime;
    int m_blinks = 0;

public:
    // What delayed calls, animation events and buttons may run (method_table.h).
    static constexpr method_table callable{method{"blink", &demo_beacon::blink}};
};

}  // namespace kairon::demo
