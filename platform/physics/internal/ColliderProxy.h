#pragma once
// A collider's side in Bullet: its shape at the object's present scale and where that shape lives,
// either as a child of its body's compound shape or as a collision object of its own (static solids
// and every trigger). Internal to the physics folder.

#include "internal/PoseWatch.h"
#include "internal/ScaledShape.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine {

class BodyProxy;
class Collider;

class ColliderProxy {
public:
    explicit ColliderProxy(Collider& owner);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    // The proxy a Bullet hit stands for; `childIndex` picks the collider of a body's compound shape.
    static ColliderProxy* fromHit(const btCollisionObject& object, int childIndex);

    Collider& owner() const { return owner_; }
    bool trigger() const;

    // The body on the collider's own object, while it takes part in the world.
    BodyProxy* carrier() const { return carrier_; }
    void setCarrier(BodyProxy* body) { carrier_ = body; }
    // Where the shape goes when placed: a solid collider on a body's object joins the body's shape.
    bool belongsInBody() const;

    // Builds the shape for the object's present scale.
    void buildShape();
    btCollisionShape& shape() const { return *shape_; }
    const ScaledShape& dims() const { return dims_; }
    float volume() const { return dims_.volume(); }

    // Placement. A standalone object carries its collider's pose and is found by queries on its own.
    btCollisionObject& makeStandalone();
    void dropStandalone() { standalone_.reset(); }
    btCollisionObject* standalone() const { return standalone_.get(); }
    bool inCompound() const { return inCompound_; }
    void setInCompound(bool in) { inCompound_ = in; }

    enum class Sync { Same, Moved, Rescaled };
    // For a standalone collider: whether its transform moved it (Rescaled: the world must rebuild
    // the shape), and taking the moved pose.
    Sync transformChange() const;
    void followTransform();

    btTransform shapeWorldTransform() const;
    // How far a world point lies outside the collider; 0 inside.
    float distanceOutside(const Vec3& worldPoint) const;

private:
    btTransform poseFromTransform() const;

    Collider& owner_;
    Transform& transform_; // an object keeps its transform for life
    BodyProxy* carrier_ = nullptr;
    ScaledShape dims_;
    Vec3 builtScale_{1.0f};
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;
    bool inCompound_ = false;
    PoseWatch watch_;
};

} // namespace engine
