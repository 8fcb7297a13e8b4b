// Small value types of the engine: 2D and 3D vectors, colours, and rotations given as Euler
// angles in degrees. A rotation applies about z first, then x, then y, the usual convention of
// side-view editors, so a rotation of (0, -180, 0) mirrors x and keeps y.
#pragma once

#include <array>
#include <cmath>

namespace kairon {

struct vec2 {
    float x = 0;
    float y = 0;
};

struct vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

inline vec3 operator+(vec3 a, vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline vec3 operator-(vec3 a, vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline vec3 operator*(vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline bool operator==(vec3 a, vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline vec2 operator+(vec2 a, vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline vec2 operator-(vec2 a, vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline vec2 operator*(vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline bool operator==(vec2 a, vec2 b) {
    return a.x == b.x && a.y == b.y;
}

inline float length(vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
inline float length(vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Red, green, blue and alpha, each 0..1.
struct colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};
inline bool operator==(colour a, colour b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A 3x3 rotation matrix, rows first.
struct mat3 {
    std::array<float, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

    float operator()(int row, int col) const { return m[row * 3 + col]; }
    float& operator()(int row, int col) { return m[row * 3 + col]; }

    vec3 operator*(vec3 v) const {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    mat3 operator*(const mat3& o) const {
        mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r(i, j) =
                    (*this)(i, 0) * o(0, j) + (*this)(i, 1) * o(1, j) + (*this)(i, 2) * o(2, j);
        return r;
    }
    mat3 transposed() const {
        mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r(i, j) = (*this)(j, i);
        return r;
    }
};

// Rotation matrix of Euler angles in degrees (z, then x, then y).
mat3 rotation_from_euler(vec3 degrees);

// Euler angles in degrees of a rotation matrix, the inverse of rotation_from_euler; each
// angle in (-180, 180], snapped to whole thousandths of a degree so turns compose exactly.
vec3 euler_from_rotation(const mat3& r);

// Composition of two Euler rotations (parent, then child), exact for the common case of two
// turns about the same single axis.
vec3 compose_euler(vec3 parent, vec3 child);

}  // namespace kairon
