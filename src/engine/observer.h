// What the world tells the outside about a frame: the trace of the simulator, the front-end's
// mixer and haptics listen here. Callbacks run on the engine thread, in event order, and must
// not change the world.
#pragma once

#include <string_view>

#include "engine/math.h"

namespace kairon {

class entity;

class world_observer {
public:
    virtual ~world_observer() = default;
    // The active scene is about to give way to another: all its entities are still there, as
    // the last frame left them (a window keeps its picture to fade out from).
    virtual void on_scene_leaving() {}
    virtual void on_scene(std::string_view /*name*/, int /*build_index*/) {}
    virtual void on_log(const entity* /*source*/, std::string_view /*line*/) {}
    virtual void on_error(const entity* /*source*/, std::string_view /*message*/) {}
    virtual void on_anim(const entity& /*e*/, std::string_view /*state*/) {}
    virtual void on_sound(const entity& /*e*/, int /*index*/, bool /*play*/) {}
    virtual void on_spawn(const entity& /*e*/, std::string_view /*tmpl*/, vec3 /*pos*/,
                          vec3 /*rot*/) {}
    virtual void on_destroy(const entity& /*e*/) {}
    virtual void on_vibrate() {}
    virtual void on_ads(std::string_view /*detail*/) {}
    virtual void on_url(std::string_view /*address*/) {}
};

}  // namespace kairon
