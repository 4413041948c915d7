/*
 * Adds the rigid bodies, 3D and 2D, and the box and capsule colliders to the one global type
 * registry.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void registerPhysicsTypes() {
    TypeRegistry& types = TypeRegistry::global();
    types.add<Rigidbody>();
    types.add<BoxCollider>();
    types.add<CapsuleCollider>();
    types.add<Rigidbody2D>();
}

} // namespace engine
