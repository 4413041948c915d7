#pragma once
// Vector and rotation helpers on glm, in the game's conventions: x right, y up, z forward, and a
// positive turn about up swings forward toward right (glm's own rotation about +y does exactly that).
// Euler angles are in degrees and compose as yaw (y), then pitch (x), then roll (z).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

float clamp(float value, float min, float max);
float clamp01(float value);
float lerp(float a, float b, float t);            // t held within 0..1
Vec3 lerp(const Vec3& a, const Vec3& b, float t); // t held within 0..1
float repeat(float t, float length);              // t modulo length, always in [0, length)

// Moves from current toward target by at most maxDelta, landing exactly on the target when closer.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);

// Rotation about an axis by an angle in degrees.
Quat angleAxis(float degrees, const Vec3& axis);
Quat euler(const Vec3& degrees);
Vec3 toEuler(const Quat& rotation); // degrees, each in [0, 360)

// Rotation whose forward axis points along `forward`, with `up` as the up hint. A zero forward
// gives the identity; a forward parallel to up picks a stable fallback.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

// Spherical interpolation along the shorter arc; t held within 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);

Vec3 normalizeOrZero(const Vec3& v, float epsilon = 1e-5f);
float sqrMagnitude(const Vec3& v);
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);
float angleBetween(const Quat& a, const Quat& b); // degrees

} // namespace math
} // namespace engine
