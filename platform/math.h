/*
 * Does the arithmetic behind positions, directions, rotations and colours on plain values that
 * share no state. Operators return new results; only Vec3's compound assignments change their
 * object. normalized and moveTowards guard their divisions by a length, but Vec3's operator/
 * divides by whatever it is given. A Quat turns vectors correctly only at unit length, and its
 * operators do not restore that length.
 */
#pragma once
// Small value types shared by every platform header: vectors, rotations, colours.

#include <algorithm>
#include <cmath>

namespace ts {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec3 normalized() const {
        // A vector this short has no usable direction, and dividing by a zero length would give
        // NaN.
        float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    // t is not clamped, so 1.5 lands half the distance past b.
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Moves `from` toward `to` by at most `maxStep`.
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
        Vec3 d = to - from;
        float l = d.length();
        // Returns `to` itself on the last step, so repeated calls arrive exactly instead of
        // overshooting. From (0, 0, 0) to (3, 4, 0) with maxStep 2, l is 5 and the result is (1.2,
        // 1.6, 0).
        return (l <= maxStep || l < 1e-12f) ? to : from + d / l * maxStep;
    }
    /// `v` mirrored about the plane with unit normal `n`.
    static constexpr Vec3 reflect(Vec3 v, Vec3 n) { return v - n * (2 * dot(v, n)); }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

/// A rotation as a unit quaternion.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat identity() { return {}; }
    /// Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat angleAxis(float deg, Vec3 axis);
    /// The shortest rotation that turns direction `from` onto direction `to`.
    static Quat fromTo(Vec3 from, Vec3 to);
    /// Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    // This is the conjugate, which equals the inverse only at unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // The right-hand rotation acts first: (a * b) * v equals a * (b * v), up to rounding.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix. For 90 degrees about z, (0, 0, 0.707, 0.707), and v = (1,
    // 0, 0), t is (0, 1.414, 0); t * w adds (0, 1, 0) and the last cross adds (-1, 0, 0), giving
    // (0, 1, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 q{x, y, z};
        Vec3 t = Vec3::cross(q, v) * 2.0f;
        return v + t * w + Vec3::cross(q, t);
    }
    // Compares components exactly, so q and its negation differ although they turn vectors the
    // same way.
    constexpr bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Channels run from 0 to 255 and are not clamped; 51 becomes 0.2.
    static constexpr Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

namespace math {
constexpr float pi = 3.14159265358979f;
constexpr float deg2rad = pi / 180.f;
constexpr float rad2deg = 180.f / pi;
// NaN fails both comparisons and comes back as NaN.
constexpr float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace math

}  // namespace ts
