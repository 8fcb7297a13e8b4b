// `controller`: a plain keyboard fighter for test scenes. Every frame it tests the ground with a
// line to `groundCheck` against the "Platform" layer, runs on "d"/"right" and "a"/"left"
// (right wins when both are held), jumps on "space" from the ground, and plays "idle", "run",
// "air" and "jump". It has no health, attack, touch, joystick or facing.
#pragma once

#include "engine/catalogue.h"

namespace kairon::story {

class controller : public behaviour {
public:
    static constexpr const char* type_name = "controller";
    float speed = 5;  // units per second
    float jump = 5;   // take-off speed, units per second

    static void describe(type_builder<controller>& t);

    void on_start() override;
    void on_frame() override;

private:
    ref<kairon::animator> animator;
    ref<kairon::body> rb2d;
    bool isGrounded = false;
    ref<entity> groundCheck;  // stored in scene data
};

}  // namespace kairon::story
