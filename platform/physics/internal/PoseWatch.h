#pragma once
// Tells whether a transform's world pose may have changed since it was last remembered, by comparing
// the local values of it and of each ancestor. Far cheaper than building world matrices for the many
// colliders of a level that never move; a changed parent chain counts as a change.

#include "platform/engine/Transform.h"

#include <vector>

namespace engine {

class PoseWatch {
public:
    bool changed(const Transform& transform) const;
    void remember(const Transform& transform);

private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> chain_; // the transform first, then its ancestors
};

} // namespace engine
