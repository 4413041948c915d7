#pragma once
// The Bullet dynamics world and the rule of which of its objects may touch: only pairs with a
// dynamic body in them, never a trigger (triggers find their overlaps by contact tests after the
// step), and never two things that move as one. Internal to the physics folder.

#include "platform/engine/Math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void setGravity(const Vec3& gravity);

    void add(btCollisionObject& object);
    void remove(btCollisionObject& object);
    void add(btRigidBody& body);
    void remove(btRigidBody& body);
    // A static object moved: its bounds in the broadphase follow.
    void moved(btCollisionObject& object);
    // Wakes the sleeping bodies at a static object, which is about to move or go.
    void wakeAround(const btCollisionObject& object);

    void step(float dt);
    // Refreshes the bounds of the bodies after their poses changed (the step computes them before
    // it moves the bodies), so the trigger tests and queries that follow see the bodies where they are.
    void refreshBodyBounds();

    btCollisionWorld& collision() const { return *world_; }

private:
    class PairFilter;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

} // namespace engine
