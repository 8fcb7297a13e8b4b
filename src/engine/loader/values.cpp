/*
 * Reads the small values shared by the loaders and reports a bad one at its own node. Places and
 * sizes go through extent, which bounds each component; colours come from hex text or an array of
 * numbers, and a gradient is a list of timed colours built on read_colour.
 */
#include "engine/loader/values.h"

#include <cmath>

namespace kairon::loader {

// The limits themselves are accepted: 1000000 passes, and so does -1000000.
float extent(const node& n) {
    const float v = n.number();
    if (std::fabs(v) > k_max_extent) n.fail("out of range: within -1000000..1000000");
    return v;
}

vec3 read_vec3(const node& n) {
    n.expect_array();
    if (n.size() < 2 || n.size() > 3) n.fail("expected [x, y] or [x, y, z]");
    // A bare 0 is also a null pointer constant and could match an overload of at that takes a key,
    // so the zero is typed as an index. A missing z becomes 0.
    return {extent(n.at(std::size_t{0})), extent(n.at(1)), n.size() == 3 ? extent(n.at(2)) : 0.0f};
}

vec2 read_vec2(const node& n) {
    n.expect_array();
    if (n.size() != 2) n.fail("expected [x, y]");
    return {extent(n.at(std::size_t{0})), extent(n.at(1))};
}

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

colour read_colour(const node& n) {
    if (n.is_string()) {
        const std::string s = n.string();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            n.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        float c[4] = {1, 1, 1, 1};
        // Seven characters give three pairs and nine give four, so without an alpha pair c[3]
        // keeps its 1. "#ff8000" becomes 1, 128/255 (about 0.502), 0, 1.
        for (std::size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            const int hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) n.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {c[0], c[1], c[2], c[3]};
    }
    n.expect_array();
    if (n.size() != 3 && n.size() != 4)
        n.fail("expected a colour [r, g, b] or [r, g, b, a], each 0..1");
    colour c;
    c.r = n.at(std::size_t{0}).number();
    c.g = n.at(1).number();
    c.b = n.at(2).number();
    c.a = n.size() == 4 ? n.at(3).number() : 1.0f;
    return c;
}

gradient read_gradient(const node& n) {
    n.expect_array();
    if (n.size() == 0) n.fail("a gradient needs at least one key");
    gradient g;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const node k = n.at(i);
        k.only({"time", "colour"});
        const float t = k.at("time").number();
        if (t < 0 || t > 1) k.at("time").fail("a gradient key's time is within 0..1");
        // Equal times are allowed, so 0, 0.5, 0.5, 1 passes while 0, 0.6, 0.5 fails at the third
        // key. The empty test guards back() on the first key.
        if (!g.keys.empty() && t < g.keys.back().time)
            k.at("time").fail("gradient keys go in time order");
        g.keys.push_back({t, read_colour(k.at("colour"))});
    }
    return g;
}

}  // namespace kairon::loader
