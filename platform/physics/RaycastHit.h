#pragma once
// What a ray or sphere cast found, and whether trigger volumes count as something to find.

#include "platform/engine/Math.h"

namespace engine {

class Collider;

// Queries treat trigger volumes as empty space unless asked to hit them, so a ground ray never stands
// a character on the delivery area or on a sack's pick-up volume.
enum class TriggerQuery { Ignore, Hit };

struct RaycastHit {
    Vec3 point{0.0f};      // world point of first contact (for a sphere cast: on the surface it touched)
    Vec3 normal{0.0f};     // surface normal there, unit length, pointing back toward the caster
    float distance = 0.0f; // along the cast direction, from the origin (for a sphere: its centre's travel)
    Collider* collider = nullptr;
};

} // namespace engine
