#pragma once
// A Rigidbody2D's side in Box2D: the body and the hand-over of its pose with the object's
// transform (world x and y, and the turn about z). Internal to the physics folder.

#include "internal/PoseWatch.h"
#include "platform/engine/Math.h"

#include <box2d/box2d.h>

namespace engine {

class Rigidbody2D;

class PlanarBody {
public:
    PlanarBody(Rigidbody2D& owner, b2Body& body);

    b2Body& body() const { return body_; }
    void applySettings();
    // Before a step: takes the transform's pose when code changed it.
    void followTransform();
    // After a step: turns (and, unless frozen in place, moves) the object.
    void writeTransform();

private:
    Rigidbody2D& owner_;
    Transform& transform_; // an object keeps its transform for life
    b2Body& body_;
    Quat tilt_ = math::identity(); // the part of the object's rotation that is not about z
    PoseWatch watch_;
};

} // namespace engine
