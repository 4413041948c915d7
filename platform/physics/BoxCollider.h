#pragma once
// A box collider. Scene files: "size" [x, y, z] (full extents, each 0 or more, default 1), "center",
// "isTrigger".

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    static void describe(TypeBuilder<BoxCollider>& type);

    Vec3 size() const { return size_; }
    // Each extent 0 or more; throws std::invalid_argument otherwise.
    void setSize(const Vec3& size);

    ColliderShape shape() const override;

private:
    Vec3 size_{1.0f};
};

} // namespace engine
