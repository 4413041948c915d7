#pragma once
// A Rigidbody's side in Bullet: the rigid body, its compound shape built from the solid colliders of
// its object, the centre of mass and inertia derived from them, and the hand-over of pose between
// the body and its transform. Internal to the physics folder.

#include "internal/PoseWatch.h"
#include "platform/engine/Math.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

class ColliderProxy;
class Rigidbody;

class BodyProxy {
public:
    explicit BodyProxy(Rigidbody& owner);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody& owner() const { return owner_; }
    btRigidBody& body() const { return *body_; }
    // The body, woken: for changes of its motion, which a sleeping body would not notice.
    btRigidBody& awake() const {
        body_->activate(true);
        return *body_;
    }
    bool kinematic() const;

    void addChild(ColliderProxy& collider);
    void removeChild(ColliderProxy& collider);
    ColliderProxy* child(int index) const;
    const std::vector<ColliderProxy*>& children() const { return children_; }
    btTransform childWorldTransform(const ColliderProxy& collider) const;

    // Rebuilds the compound shape and the mass properties from the children, keeping the object's
    // pose. Call while the body is out of the Bullet world.
    void rebuild();
    // Kinematic or dynamic, mass, drag, frozen axes and gravity, from the component's settings.
    void applySettings(const Vec3& worldGravity);

    // Before a step: takes the transform's pose if it changed (a kinematic body as motion, a dynamic
    // one as a jump). Returns false when the object's scale changed and the shapes need rebuilding.
    bool followTransform();
    // After a step: a dynamic body puts its object where the step left it.
    void writeTransform();

    Vec3 worldCenterOfMass() const;

private:
    void placeAtTransform();
    void updateContinuousCollision();

    Rigidbody& owner_;
    Transform& transform_; // an object keeps its transform for life
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<ColliderProxy*> children_; // in compound order
    Vec3 centerOfMass_{0.0f};              // in the object's scaled space
    Vec3 builtScale_{1.0f};
    PoseWatch watch_;
};

} // namespace engine
