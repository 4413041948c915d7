#include "internal/BulletWorld.h"

#include "internal/BulletMath.h"
#include "internal/Participant.h"

namespace engine {

namespace {
// Bodies this close to a static collider that moves or goes are woken: they may have rested on it.
constexpr float kWakeReach = 0.05f;
} // namespace

class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (!a->hasContactResponse() || !b->hasContactResponse()) {
            return false;
        }
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return false;
        }
        return !Participant::of(*a).movesWith(Participant::of(*b));
    }
};

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects keep their bounds until they move; only bodies are refreshed every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::setGravity(const Vec3& gravity) {
    world_->setGravity(bullet::toBt(gravity));
}

void BulletWorld::add(btCollisionObject& object) {
    world_->addCollisionObject(&object, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void BulletWorld::remove(btCollisionObject& object) {
    world_->removeCollisionObject(&object);
}

void BulletWorld::add(btRigidBody& body) {
    world_->addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet puts a body without mass (a kinematic one) to sleep as if it were static; ours must keep
    // following its transform and pushing what it meets. A dynamic one starts awake.
    body.forceActivationState(body.isKinematicObject() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
}

void BulletWorld::wakeAround(const btCollisionObject& object) {
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!other->isStaticOrKinematicObject()) {
                other->activate(true);
            }
            return true;
        }
    } waker;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
    broadphase_->aabbTest(low - reach, high + reach, waker);
}

void BulletWorld::remove(btRigidBody& body) {
    world_->removeRigidBody(&body);
}

void BulletWorld::moved(btCollisionObject& object) {
    world_->updateSingleAabb(&object);
}

void BulletWorld::step(float dt) {
    world_->stepSimulation(dt, 0);
}

void BulletWorld::refreshBodyBounds() {
    world_->updateAabbs();
}

} // namespace engine
