/*
 * Keeps angles in degrees at its borders and converts to radians inside. Rotations are built from
 * angleAxis, which euler combines in a fixed order that toEuler undoes. Zero-length directions are
 * caught before a division and give a zero vector, the identity or the unchanged input, depending
 * on the function.
 */
#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float clamp(float value, float min, float max) {
    return std::min(std::max(value, min), max);
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}

float repeat(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // floor makes negative input wrap upward: t = -1 with length 5 gives -1 - (-1 * 5) = 4.
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length, as with a tiny negative t, so the result is held just
    // below it.
    return clamp(r, 0.0f, std::nextafter(length, 0.0f));
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 delta = target - current;
    float sqr = glm::dot(delta, delta);
    // Comparing squares avoids a root, and the zero test prevents a division by zero below.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) {
        return target;
    }
    float distance = std::sqrt(sqr);
    return current + delta / distance * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Quat angleAxis(float degrees, const Vec3& axis) {
    Vec3 n = normalizeOrZero(axis, 0.0f);
    if (n == Vec3(0.0f)) {
        return identity();
    }
    return glm::angleAxis(glm::radians(degrees), n);
}

Quat euler(const Vec3& degrees) {
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

Vec3 toEuler(const Quat& q) {
    // Inverse of euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Column-major: m[col][row].
    float sinX = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    sinX = clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so the other
    // branch sets roll to 0 and lets yaw carry the whole turn.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        // Adding 360 to a tiny negative angle can round to 360 itself, which must become 0.
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = normalizeOrZero(forward, 0.0f);
    if (z == Vec3(0.0f)) {
        return identity();
    }
    Vec3 x = glm::cross(up, z);
    if (sqrMagnitude(x) < 1e-12f) {
        // Looking straight along the up hint: pick any perpendicular right.
        x = glm::cross(std::fabs(z.x) < 0.9f ? kRight : kForward, z);
        // Crossing with z again keeps this fallback perpendicular to the view direction.
        x = glm::cross(z, x);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat to = b;
    // A quaternion and its negative are the same rotation; flipping one when the dot product is
    // negative picks the shorter arc.
    if (glm::dot(a, b) < 0.0f) {
        to = -b;
    }
    return glm::normalize(glm::slerp(a, to, t));
}

Vec3 normalizeOrZero(const Vec3& v, float epsilon) {
    float length = std::sqrt(glm::dot(v, v));
    if (length <= epsilon || length == 0.0f) {
        return Vec3(0.0f);
    }
    return v / length;
}

float sqrMagnitude(const Vec3& v) {
    return glm::dot(v, v);
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) {
    float sqr = glm::dot(normal, normal);
    if (sqr == 0.0f) {
        return v;
    }
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / sqr);
}

float angleBetween(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal. A 90 degree difference gives about 0.707, whose
    // arc cosine of 45 degrees is doubled below.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

} // namespace engine::math
