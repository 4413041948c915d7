/*
 * Creates the physics world, offers it as an engine service and passes each fixed step to it.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

PhysicsModule::PhysicsModule(Engine& engine) : world_(std::make_shared<PhysicsWorld>()) {
    engine.provide(world_);
}

void PhysicsModule::stepWorld(Engine&, float dt) {
    world_->step(dt);
}

} // namespace engine
