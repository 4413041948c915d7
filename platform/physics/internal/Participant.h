#pragma once
// Who a Bullet object or collider stands for when the world decides whether two of them may touch:
// its scene object and the object of the body it moves with. Things that move as one (a body and a
// collider on its object or below it, such as a sack resting on the cart that carries it) never
// touch each other or trigger each other. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

namespace engine {

class ColliderProxy;
class SceneObject;

class Participant {
public:
    static Participant of(const btCollisionObject& object);
    static Participant of(const ColliderProxy& collider);

    bool hasBody() const { return bodyObject_ != nullptr; }
    bool movesWith(const Participant& other) const;

private:
    Participant(const SceneObject* object, const SceneObject* bodyObject)
        : object_(object), bodyObject_(bodyObject) {}

    const SceneObject* object_;
    const SceneObject* bodyObject_; // null for a static collider
};

} // namespace engine
