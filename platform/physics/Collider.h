#pragma once
// Base of the collider components. A collider takes part in the physics world while it is enabled
// and its object is active in the hierarchy; then it blocks bodies, is found by queries, and (as a
// trigger) reports the colliders that enter and leave it. A solid collider on an object that has a
// Rigidbody is part of that body's shape; any other collider is static and follows its transform
// (moving it by code, or by a moving parent, moves it in the world at the next step).
//
// Scene files: "center" [x, y, z] (object space) and "isTrigger" (bool), plus each shape's own fields.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/ColliderShape.h"

#include <cstdint>
#include <memory>

namespace engine {

class PhysicsWorld;
class ColliderProxy;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& center);

    // The shape in the object's own space, before the object's scale.
    virtual ColliderShape shape() const = 0;

    // Whether the collider takes part in contacts, triggers and queries now.
    bool inWorld() const { return proxy_ != nullptr; }
    // The body whose shape this collider is part of, or that carries this trigger; null for static ones.
    Rigidbody* attachedRigidbody() const;
    // Creation order; fixes the order of the trigger events of one step.
    std::uint64_t creationNumber() const { return creationNumber_; }

protected:
    template <class T> static void describeCommon(TypeBuilder<T>& type) {
        type.property("center", &Collider::center, &Collider::setCenter);
        type.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger);
    }
    // Subclasses call this after a change of their dimensions; the world rebuilds the shape at once.
    void shapeChanged();

    void onEnable() final;
    void onDisable() final;

private:
    friend class PhysicsWorld;

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    std::uint64_t creationNumber_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<ColliderProxy> proxy_;
};

} // namespace engine
