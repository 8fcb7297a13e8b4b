/*
 * Turns one JSON object into a body_desc, with a default for each value left out: an empty object
 * gives a dynamic body of gravity scale 1 that does not rotate and has no damping. A bad value
 * throws at its own node.
 */
#include "engine/loader/body_reader.h"

namespace kairon::loader {

body_desc read_body(const node& b) {
    b.only({"type", "gravity_scale", "fixed_rotation", "linear_damping", "bullet"});
    body_desc d;
    const std::string type = b.string("type", "dynamic");
    if (type == "dynamic")
        d.type = body_type::dynamic;
    else if (type == "kinematic")
        d.type = body_type::kinematic;
    else if (type == "static")
        d.type = body_type::static_body;
    else
        b.at("type").fail("unknown body type \"" + type + "\" (dynamic, kinematic, static)");
    d.gravity_scale = b.number("gravity_scale", 1);
    // Left out, this is true, so a body that should tumble has to say false.
    d.fixed_rotation = b.boolean("fixed_rotation", true);
    d.linear_damping = b.number("linear_damping", 0);
    // Box2D asserts on a negative damping.
    if (d.linear_damping < 0) b.at("linear_damping").fail("linear damping is not negative");
    d.bullet = b.boolean("bullet", false);
    return d;
}

}  // namespace kairon::loader
