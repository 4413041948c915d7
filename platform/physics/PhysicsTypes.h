#pragma once
// Registers the physics components for scene files, QA scripts and state dumps: "Rigidbody",
// "BoxCollider", "CapsuleCollider" and "Rigidbody2D".

namespace engine {

void registerPhysicsTypes();

} // namespace engine
