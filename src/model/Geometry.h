#pragma once

#include <cmath>

// The few vector and rotation values the layout needs, free of any engine.

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline bool operator==(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A rotation as a unit quaternion (w, x, y, z), as the layout file stores it.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
};

inline bool operator==(const Quat& a, const Quat& b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

inline Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x};
}

// A turn about the vertical axis by `radians` (counter-clockwise seen from above).
inline Quat yawRotation(float radians) {
    return {std::cos(radians / 2), 0, std::sin(radians / 2), 0};
}

// `point` turned about the vertical axis through `centre`.
inline Vec3 turnedAbout(const Vec3& point, const Vec3& centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float dx = point.x - centre.x, dz = point.z - centre.z;
    return {centre.x + c * dx + s * dz, point.y, centre.z - s * dx + c * dz};
}

// The rotation a quaternion of any length stands for, as the scene turns by it:
// files need not keep theirs of length one. One of length 0 or no number stays as it is.
inline Quat unitRotation(const Quat& q) {
    const double length =
        std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (!(length > 0) || !std::isfinite(length))
        return q;
    return {float(q.w / length), float(q.x / length), float(q.y / length), float(q.z / length)};
}

// `v` turned by the rotation `q` (of length one: see `unitRotation`).
inline Vec3 rotatedBy(const Quat& q, const Vec3& v) {
    // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    const Vec3 t{2 * (q.y * v.z - q.z * v.y), 2 * (q.z * v.x - q.x * v.z),
                 2 * (q.x * v.y - q.y * v.x)};
    return {v.x + q.w * t.x + (q.y * t.z - q.z * t.y), v.y + q.w * t.y + (q.z * t.x - q.x * t.z),
            v.z + q.w * t.z + (q.x * t.y - q.y * t.x)};
}
