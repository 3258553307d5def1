/*
 * Builds quaternions from angles in degrees, axes and pairs of directions, and turns a quaternion
 * back into angles.
 */
#include "platform/math.h"

namespace ts {

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    Quat qx = angleAxis(xDeg, {1, 0, 0});
    Quat qy = angleAxis(yDeg, {0, 1, 0});
    Quat qz = angleAxis(zDeg, {0, 0, 1});
    // eulerAngles inverts exactly this order, so the two must change together.
    return qy * qx * qz;
}

Quat Quat::angleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.normalized();
    float half = deg * math::deg2rad * 0.5f;
    float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
    Vec3 f = from.normalized(), t = to.normalized();
    float d = Vec3::dot(f, t);
    if (d > 0.999999f) return identity();
    if (d < -0.999999f) {
        // Opposite directions have no usable cross product, so a perpendicular axis is made from
        // x, or from y when f lies along x.
        Vec3 axis = Vec3::cross({1, 0, 0}, f);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::cross({0, 1, 0}, f);
        return angleAxis(180.f, axis);
    }
    Vec3 c = Vec3::cross(f, t);
    // Normalizing this gives the half angle without trigonometry: at a right angle d is 0, the
    // length is 1.414 and w becomes 0.707, the cosine of 45 degrees.
    Quat q{c.x, c.y, c.z, 1 + d};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = qy * qx * qz.
    float sinX = 2 * (w * x - y * z);
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(rad * math::rad2deg, 360.f);
        // fmod keeps the sign, so -30 becomes 330.
        return d < 0 ? d + 360.f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace ts
