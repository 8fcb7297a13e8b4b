/*
 * Converts rotations between Euler degrees and matrices, and composes two of them. compose_euler
 * adds angles directly when both turns share the y or z axis, and otherwise goes through matrices
 * and back. Quarter turns and rounded results keep float error from building up in common angles.
 */
#include "engine/math.h"

namespace kairon {
namespace {

constexpr float k_deg = 3.14159265358979323846f / 180.0f;

// Exact sine and cosine at whole multiples of 90 degrees, so a turn to -180 mirrors exactly.
void sin_cos(float degrees, float& s, float& c) {
    const float q = degrees / 90.0f;
    if (q == std::floor(q)) {
        // fmod runs before the cast so that a large finite turn still fits an int. For -90 degrees
        // q is -1, k becomes 3, and the result is sine -1, cosine 0.
        int k = static_cast<int>(std::fmod(q, 4.0f));
        if (k < 0) k += 4;
        static constexpr float sines[4] = {0, 1, 0, -1};
        static constexpr float cosines[4] = {1, 0, -1, 0};
        s = sines[k];
        c = cosines[k];
        return;
    }
    s = std::sin(degrees * k_deg);
    c = std::cos(degrees * k_deg);
}

float snap(float degrees) {
    float d = std::round(degrees * 1000.0f) / 1000.0f;
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d == 0.0f ? 0.0f : d;  // no negative zero
}

// Wraps a sum of angles into [-180, 180), keeping -180 as it is.
float wrap(float degrees) {
    // 170 + 20 = 190 is shifted to 370, reduced to 10 and shifted back to -170. fmod keeps the
    // sign of its input, hence the correction for negatives.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    d -= 180.0f;
    return d == 0.0f ? 0.0f : d;
}

}  // namespace

mat3 rotation_from_euler(vec3 deg) {
    float sx, cx, sy, cy, sz, cz;
    sin_cos(deg.x, sx, cx);
    sin_cos(deg.y, sy, cy);
    sin_cos(deg.z, sz, cz);
    mat3 rx, ry, rz;
    rx.m = {1, 0, 0, 0, cx, -sx, 0, sx, cx};
    ry.m = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    rz.m = {cz, -sz, 0, sz, cz, 0, 0, 0, 1};
    return ry * rx * rz;
}

vec3 euler_from_rotation(const mat3& r) {
    // In ry * rx * rz this element is -sin(x). Rounding can push it just past 1, where asin would
    // return NaN, so it is clamped.
    float sx = -r(1, 2);
    if (sx > 1) sx = 1;
    if (sx < -1) sx = -1;
    const float x = std::asin(sx) / k_deg;
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2)) / k_deg;
        z = std::atan2(r(1, 0), r(1, 1)) / k_deg;
    } else {  // gimbal lock: put the whole turn on y
        // Near x = 90 only y - z can be recovered: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-r(2, 0), r(0, 0)) / k_deg;
        z = 0;
    }
    return {snap(x), snap(y), snap(z)};
}

vec3 compose_euler(vec3 parent, vec3 child) {
    const bool parent_yaw = parent.x == 0 && parent.z == 0;
    const bool child_yaw = child.x == 0 && child.z == 0;
    if (parent_yaw && child_yaw) return {0, wrap(parent.y + child.y), 0};
    const bool parent_roll = parent.x == 0 && parent.y == 0;
    const bool child_roll = child.x == 0 && child.y == 0;
    if (parent_roll && child_roll) return {0, 0, wrap(parent.z + child.z)};
    // Reached with a zero turn only if the other is neither pure y nor pure z; that one is
    // returned untouched, without wrapping or snapping.
    if (parent == vec3{}) return child;
    if (child == vec3{}) return parent;
    return euler_from_rotation(rotation_from_euler(parent) * rotation_from_euler(child));
}

}  // namespace kairon
