#pragma once
// The physics world of a running game: the 3D bodies and colliders (Bullet), the 2D bodies (Box2D),
// global gravity, the queries, and the trigger events. Components reach it as the engine's
// PhysicsWorld service; the PhysicsModule steps it at step 4 of the frame.
//
// One step: bodies and colliders follow the transforms that code moved; the 3D and 2D worlds advance;
// dynamic bodies write their poses back; then every trigger is tested against what overlaps it, and
// the pairs that began or ended since the last step are reported to all components of both objects
// (onTriggerEnter / onTriggerExit with the other collider), exits first, each group in the colliders'
// creation order. A trigger pair needs a body on at least one side (kinematic counts).
//
// A collider that leaves the world (disabled, its object switched off, or removed) ends its pairs at
// once: the exits are reported inside that call, to the components that are still active. A collider
// that never overlapped anything reports nothing. Coming back, it enters again at the next step.
//
// Queries see the world as the last step left it, plus the colliders added, removed or resized
// since. They pass over the colliders they start inside (a sphere: those it touches where it
// starts), and over triggers unless asked to hit them.

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerPairs.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BodyProxy;
class BulletWorld;
class Collider;
class ColliderProxy;
class Component;
class PlanarWorld;
class Rigidbody;
class Rigidbody2D;

class PhysicsWorld {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& gravity);

    // The closest hit within maxDistance along direction (which need not be unit length); none for a
    // zero direction or a distance that is not above 0. A surface the cast just reaches at its end
    // (to within a millimetre) counts.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      TriggerQuery triggers = TriggerQuery::Ignore);
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, TriggerQuery triggers = TriggerQuery::Ignore);

    void step(float dt);

    // The world a component belongs to: the engine's PhysicsWorld service. Throws MissingReferenceError
    // naming the component when the engine has none.
    static PhysicsWorld& of(const Component& component);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Rigidbody2D;

    void join(Collider& collider);
    void leave(Collider& collider);  // reports the exits of its pairs
    void forget(Collider& collider); // reports nothing (the collider is being destroyed)
    std::vector<TriggerPair> withdraw(Collider& collider);
    void reshape(Collider& collider);
    void join(Rigidbody& body);
    void leave(Rigidbody& body);
    void resettle(Rigidbody& body);
    void join(Rigidbody2D& body);
    void leave(Rigidbody2D& body);

    // Where a collider's shape goes in Bullet, and back out.
    void place(ColliderProxy& collider);
    void unplace(ColliderProxy& collider);
    enum class Shapes { Keep, Rebuild };
    void rebuildInWorld(BodyProxy& body, Shapes shapes = Shapes::Keep);
    BodyProxy* bodyOn(const Collider& collider) const;

    void dropRemoved();
    void followTransforms();
    void followStaticColliders(bool triggersOnly);
    void moveStatic(ColliderProxy& collider);
    void writeBodyPoses();
    void updateTriggers();
    void reportExit(const TriggerPair& pair);
    void reportEnter(const TriggerPair& pair);

    Vec3 gravity_ = kDefaultGravity;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<PlanarWorld> planar_;
    std::vector<Collider*> colliders_; // in the world, in joining order
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody2D*> planarBodies_;
    TriggerPairs pairs_;
};

} // namespace engine
