#pragma once
// A capsule collider: a cylinder with half-sphere caps, `height` from end to end along `direction`.
// A height below twice the radius makes it a sphere. A character whose origin is at its feet stands
// in a capsule with center (0, height / 2, 0). Scene files: "radius" (0 or more, default 0.5),
// "height" (0 or more, default 2), "direction" ("x", "y" or "z", default "y"), "center", "isTrigger".

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    static void describe(TypeBuilder<CapsuleCollider>& type);

    float radius() const { return radius_; }
    void setRadius(float radius); // 0 or more; throws std::invalid_argument otherwise
    float height() const { return height_; }
    void setHeight(float height); // 0 or more; throws std::invalid_argument otherwise
    Axis direction() const { return direction_; }
    void setDirection(Axis direction);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

} // namespace engine
