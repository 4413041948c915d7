#pragma once
// Puts the physics world into the frame: it offers the world to components as the engine's
// PhysicsWorld service, and steps it at step 4 of the frame, after onPhysicsStep, once per fixed
// step of 0.02 s of game time. The runner adds it once:
//
//   engine.addModule(std::make_shared<engine::PhysicsModule>(engine));

#include "platform/engine/Module.h"

#include <memory>

namespace engine {

class Engine;
class PhysicsWorld;

class PhysicsModule : public Module {
public:
    explicit PhysicsModule(Engine& engine);

    PhysicsWorld& world() const { return *world_; }
    void stepWorld(Engine&, float dt) override;

private:
    std::shared_ptr<PhysicsWorld> world_;
};

} // namespace engine
