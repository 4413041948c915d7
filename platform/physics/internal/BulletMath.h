#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics folder.

#include "platform/engine/Math.h"

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toGlm(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline btTransform offset(const Vec3& by) {
    return btTransform(btQuaternion::getIdentity(), toBt(by));
}

} // namespace engine::bullet
