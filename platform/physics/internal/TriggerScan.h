#pragma once
// Finds the colliders that overlap one trigger now. A pair counts when the shapes overlap and at
// least one side has a body (kinematic bodies included): two static colliders never trigger each
// other, and neither do things that move as one. Overlap is a plain yes or no (no contact points,
// no depth), found by a distance test between the shapes. Internal to the physics folder.

#include "platform/physics/TriggerPairs.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class ColliderProxy;

class TriggerScan : public btBroadphaseAabbCallback {
public:
    TriggerScan(ColliderProxy& trigger, std::vector<TriggerPair>& found);

    // Every candidate whose bounds meet the trigger's.
    void run(btBroadphaseInterface& broadphase);
    bool process(const btBroadphaseProxy* proxy) override;

private:
    bool mayPair(const btCollisionObject& other) const;
    bool overlaps(const ColliderProxy& other) const;

    ColliderProxy& trigger_;
    const btCollisionObject& triggerObject_;
    std::vector<TriggerPair>& found_;
};

} // namespace engine
