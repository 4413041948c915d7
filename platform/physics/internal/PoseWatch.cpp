/*
 * Compares a stored chain of local poses with the present one, exactly and link by link.
 */
#include "internal/PoseWatch.h"

namespace engine {

bool PoseWatch::changed(const Transform& transform) const {
    const Transform* t = &transform;
    for (const Link& link : chain_) {
        // The pointer test comes first: it also stops at a null t when the chain has become
        // shorter.
        if (t != link.transform || t->localPosition() != link.position ||
            t->localRotation() != link.rotation || t->localScale() != link.scale) {
            return true;
        }
        t = t->parent();
    }
    // A t left over means a new ancestor above the old root.
    return chain_.empty() || t != nullptr;
}

void PoseWatch::remember(const Transform& transform) {
    chain_.clear();
    for (const Transform* t = &transform; t; t = t->parent()) {
        chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
    }
}

} // namespace engine
