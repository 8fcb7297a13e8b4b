/*
 * Turns a JSON array into collider_desc values, one for each element and in the same order. The
 * shape decides which size keys are read and checked; a size key of another shape is accepted but
 * has no effect. Offset, trigger and material are then read the same way for the three shapes.
 */
#include "engine/loader/collider_reader.h"

#include "engine/loader/values.h"

namespace kairon::loader {

namespace {

collider_desc read_collider(const node& c) {
    c.only({"shape", "size", "radius", "offset", "points", "trigger", "density", "friction",
            "restitution"});
    collider_desc d;
    const std::string shape = c.string("shape", "box");
    if (shape == "box") {
        d.shape = shape_kind::box;
        if (c.has("size")) d.size = read_vec2(c.at("size"));
        // Written as a negated test so that a NaN, which compares false with everything, is
        // refused too.
        if (!(d.size.x > 0.001f && d.size.y > 0.001f))
            c.at("size").fail("a box is wider and taller than 0.001");
    } else if (shape == "circle") {
        d.shape = shape_kind::circle;
        d.radius = c.has("radius") ? extent(c.at("radius")) : 0.5f;
        if (!(d.radius > 0.001f)) c.at("radius").fail("a circle's radius is above 0.001");
    } else if (shape == "edge_chain") {
        d.shape = shape_kind::edge_chain;
        const node pts = c.at("points");
        pts.expect_array();
        if (pts.size() < 2) pts.fail("an edge chain needs at least two points");
        for (std::size_t k = 0; k < pts.size(); ++k) {
            d.points.push_back(read_vec2(pts.at(k)));
            // Only neighbours are compared, so the first and last points may coincide. The test on
            // k keeps the first point from looking at index -1. Points (0, 0) and (0.003, 0) are
            // 0.003 apart and fail.
            if (k > 0 && length(d.points[k] - d.points[k - 1]) < 0.005f)
                pts.at(k).fail("two points of an edge chain are too close");
        }
    } else {
        c.at("shape").fail("unknown collider shape \"" + shape + "\" (box, circle, edge_chain)");
    }
    if (c.has("offset")) d.offset = read_vec2(c.at("offset"));
    d.trigger = c.boolean("trigger", false);
    d.density = c.number("density", 1);
    d.friction = c.number("friction", 0.2f);
    d.restitution = c.number("restitution", 0);
    if (d.density < 0) c.at("density").fail("density is not negative");
    // Box2D mixes two frictions as the root of their product: one below zero puts NaN into
    // every body touching it.
    if (d.friction < 0) c.at("friction").fail("friction is not negative");
    return d;
}

}  // namespace

std::vector<collider_desc> read_colliders(const node& cs) {
    cs.expect_array();
    std::vector<collider_desc> out;
    out.reserve(cs.size());
    for (std::size_t i = 0; i < cs.size(); ++i) out.push_back(read_collider(cs.at(i)));
    return out;
}

}  // namespace kairon::loader
