/*
 * Simulates 3D bodies and colliders in Bullet and 2D bodies in a separate planar world, and
 * answers ray and sphere queries from Bullet. A step drops removed components, reads transforms
 * in, simulates, writes poses back, then compares trigger overlaps with the last step's and
 * reports the changes. Components enter through join and go out through leave. The listed ones
 * must have a proxy_, since the loops use it unchecked. A collider's shape sits either in its
 * body's compound or in a Bullet object of its own, and place and unplace keep the two apart.
 */
#include "platform/physics/PhysicsWorld.h"

#include "internal/BodyProxy.h"
#include "internal/BulletMath.h"
#include "internal/BulletWorld.h"
#include "internal/ColliderProxy.h"
#include "internal/PlanarBody.h"
#include "internal/PlanarWorld.h"
#include "internal/RayQuery.h"
#include "internal/SweepQuery.h"
#include "internal/TriggerScan.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace engine {

using bullet::toBt;

namespace {

// Queries reach no further than this; the float precision of a hit's distance holds up to here.
constexpr float kLongestQuery = 1.0e4f;
// A cast reaches this much beyond its length, so a surface it just reaches counts: a character that
// code placed exactly on the floor is found by a ground ray ending at its feet.
constexpr float kReachSkin = 1.0e-3f;

template <class T> bool anyRemoved(const std::vector<T*>& items) {
    return std::any_of(items.begin(), items.end(), [](const T* item) { return !item->alive(); });
}

std::vector<Ref<Component>> componentsOf(const SceneObject& object) {
    std::vector<Ref<Component>> out;
    // Handlers may add or remove components while events go out, so the callers walk this copy and
    // test each Ref before use.
    for (const auto& c : object.components()) {
        out.emplace_back(c.get());
    }
    return out;
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : bullet_(std::make_unique<BulletWorld>()), planar_(std::make_unique<PlanarWorld>()) {
    setGravity(kDefaultGravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies that outlive the world (engine teardown) just lose their place in it.
    while (!colliders_.empty()) {
        // Uses forget so that teardown sends no trigger exits. Colliders go before bodies, so a
        // leaving body has none left to turn static.
        forget(*colliders_.back());
    }
    while (!bodies_.empty()) {
        leave(*bodies_.back());
    }
    while (!planarBodies_.empty()) {
        leave(*planarBodies_.back());
    }
}

PhysicsWorld& PhysicsWorld::of(const Component& component) {
    if (auto* world = component.engine().findService<PhysicsWorld>()) {
        return *world;
    }
    throw MissingReferenceError("the engine has no PhysicsWorld service; add a PhysicsModule");
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    gravity_ = gravity;
    bullet_->setGravity(gravity);
    planar_->setGravity(gravity);
}

// ---- queries

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                TriggerQuery triggers) {
    const Vec3 dir = math::normalizeOrZero(direction);
    if (dir == Vec3(0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float length = std::min(maxDistance, kLongestQuery) + kReachSkin;
    RayQuery query(origin, triggers);
    bullet_->collision().rayTest(toBt(origin), toBt(origin + dir * length), query);
    if (!query.collider()) {
        return std::nullopt;
    }
    // The fraction is of the lengthened ray: a maxDistance of 2 makes it 2.001 long, and a
    // fraction of 0.5 means 1.0005. A hit's distance can therefore exceed maxDistance by up to the
    // skin.
    const float distance = query.m_closestHitFraction * length;
    return RaycastHit{origin + dir * distance, query.normal(), distance, &query.collider()->owner()};
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, TriggerQuery triggers) {
    if (!(radius > 0.0f)) {
        return raycast(origin, direction, maxDistance, triggers); // a sphere of no size is a ray
    }
    const Vec3 dir = math::normalizeOrZero(direction);
    if (dir == Vec3(0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float length = std::min(maxDistance, kLongestQuery) + kReachSkin;
    btSphereShape sphere(radius);
    SweepQuery query(origin, radius, triggers);
    bullet_->collision().convexSweepTest(&sphere, bullet::offset(origin),
                                         bullet::offset(origin + dir * length), query);
    if (!query.collider()) {
        return std::nullopt;
    }
    // The distance is how far the sphere's centre travelled before touching, not how far the
    // contact point is from the origin.
    return RaycastHit{query.point(), query.normal(), query.m_closestHitFraction * length,
                      &query.collider()->owner()};
}

// ---- the step

void PhysicsWorld::step(float dt) {
    // Removed components go first so that they take no part in the step. Transforms are read
    // before the solver runs, or writeBodyPoses would overwrite moves made by code.
    dropRemoved();
    followTransforms();
    bullet_->step(dt);
    for (Rigidbody2D* body : planarBodies_) {
        body->proxy_->followTransform();
    }
    planar_->step(dt);
    writeBodyPoses();
    updateTriggers();
}

void PhysicsWorld::dropRemoved() {
    // Removed during this frame but not yet gone: they leave now, before anything can touch them.
    if (anyRemoved(colliders_)) {
        // Walks a copy, because leave erases from colliders_. Colliders go before bodies, so a
        // removed body does not first turn its removed colliders into static ones.
        for (Collider* c : std::vector<Collider*>(colliders_)) {
            if (!c->alive()) {
                leave(*c);
            }
        }
    }
    if (anyRemoved(bodies_)) {
        for (Rigidbody* b : std::vector<Rigidbody*>(bodies_)) {
            if (!b->alive()) {
                leave(*b);
            }
        }
    }
    if (anyRemoved(planarBodies_)) {
        for (Rigidbody2D* b : std::vector<Rigidbody2D*>(planarBodies_)) {
            if (!b->alive()) {
                leave(*b);
            }
        }
    }
}

void PhysicsWorld::followTransforms() {
    for (Rigidbody* rb : bodies_) {
        BodyProxy& body = *rb->proxy_;
        if (!body.followTransform()) {
            // The children's shapes were made for the old scale, so they are built again as well.
            rebuildInWorld(body, Shapes::Rebuild); // its object was rescaled
        }
    }
    followStaticColliders(false);
}

void PhysicsWorld::followStaticColliders(bool triggersOnly) {
    for (Collider* c : colliders_) {
        if (triggersOnly && !c->isTrigger()) {
            continue;
        }
        switch (c->proxy_->transformChange()) {
        case ColliderProxy::Sync::Moved:
            moveStatic(*c->proxy_);
            break;
        case ColliderProxy::Sync::Rescaled:
            reshape(*c);
            break;
        case ColliderProxy::Sync::Same:
            break;
        }
    }
}

// Needs a collider with a Bullet object of its own, not one inside a compound. Bullet lets resting
// bodies sleep, and a sleeper would not notice its floor moving away, so neighbours are woken
// before and after. Triggers hold nothing up and wake no one.
void PhysicsWorld::moveStatic(ColliderProxy& collider) {
    btCollisionObject& own = *collider.standalone();
    const bool solid = !collider.trigger();
    if (solid) {
        bullet_->wakeAround(own); // what rested on it where it was
    }
    collider.followTransform();
    bullet_->moved(own);
    if (solid) {
        bullet_->wakeAround(own); // what it now meets
    }
}

void PhysicsWorld::writeBodyPoses() {
    for (Rigidbody* rb : bodies_) {
        rb->proxy_->writeTransform();
    }
    for (Rigidbody2D* rb : planarBodies_) {
        rb->proxy_->writeTransform();
    }
    // Triggers carried by moving bodies follow them before they are tested. (A static solid below a
    // body follows at the start of the next step.)
    followStaticColliders(true);
    // The trigger scan comes next and searches the broadphase, so the bodies' bounds there have to
    // match their new poses.
    bullet_->refreshBodyBounds();
}

void PhysicsWorld::updateTriggers() {
    std::vector<TriggerPair> found;
    for (Collider* c : colliders_) {
        if (c->isTrigger()) {
            TriggerScan(*c->proxy_, found).run(*bullet_->collision().getBroadphase());
        }
    }
    if (found.empty() && pairs_.empty()) {
        return;
    }
    // With pairs P and Q before and Q and R now, P ends, R begins and Q sends nothing. The set is
    // replaced before any event goes out, so a handler that removes a collider changes the set
    // checked below.
    TriggerPairs::Changes changes = pairs_.replace(std::move(found));
    for (const TriggerPair& pair : changes.ended) {
        reportExit(pair);
    }
    for (const TriggerPair& pair : changes.began) {
        // A handler of an earlier event may have taken either collider out of the world since.
        if (pairs_.contains(pair)) {
            reportEnter(pair);
        }
    }
}

void PhysicsWorld::reportEnter(const TriggerPair& pair) {
    for (const Ref<Component>& c : componentsOf(pair.first->object())) {
        if (c) {
            Lifecycle::triggerEnter(*c, *pair.second);
        }
    }
    for (const Ref<Component>& c : componentsOf(pair.second->object())) {
        if (c) {
            Lifecycle::triggerEnter(*c, *pair.first);
        }
    }
}

void PhysicsWorld::reportExit(const TriggerPair& pair) {
    for (const Ref<Component>& c : componentsOf(pair.first->object())) {
        if (c) {
            Lifecycle::triggerExit(*c, *pair.second);
        }
    }
    for (const Ref<Component>& c : componentsOf(pair.second->object())) {
        if (c) {
            Lifecycle::triggerExit(*c, *pair.first);
        }
    }
}

// ---- colliders

BodyProxy* PhysicsWorld::bodyOn(const Collider& collider) const {
    // Null also while the Rigidbody is not in the world; its own join then picks up the colliders
    // already there, so either may be enabled first.
    Rigidbody* rb = collider.object().getComponent<Rigidbody>();
    return rb ? rb->proxy_.get() : nullptr;
}

void PhysicsWorld::join(Collider& collider) {
    collider.world_ = this;
    collider.proxy_ = std::make_unique<ColliderProxy>(collider);
    collider.proxy_->setCarrier(bodyOn(collider));
    place(*collider.proxy_);
    colliders_.push_back(&collider);
}

void PhysicsWorld::leave(Collider& collider) {
    // The collider is already out when the handlers run, so one that disables it again finds
    // nothing left to do.
    for (const TriggerPair& pair : withdraw(collider)) {
        reportExit(pair);
    }
}

void PhysicsWorld::forget(Collider& collider) {
    withdraw(collider);
}

std::vector<TriggerPair> PhysicsWorld::withdraw(Collider& collider) {
    // A null proxy_ means the collider is out already, so a second leave or forget has no effect.
    if (!collider.proxy_) {
        return {};
    }
    unplace(*collider.proxy_);
    std::erase(colliders_, &collider);
    collider.proxy_.reset();
    return pairs_.removeAllWith(collider);
}

void PhysicsWorld::reshape(Collider& collider) {
    if (collider.proxy_) {
        // The trigger pairs are kept, so a reshape alone sends no events; the next scan decides
        // what still overlaps.
        unplace(*collider.proxy_);
        place(*collider.proxy_);
    }
}

void PhysicsWorld::place(ColliderProxy& collider) {
    collider.buildShape();
    if (collider.belongsInBody()) {
        collider.carrier()->addChild(collider);
        collider.setInCompound(true);
        rebuildInWorld(*collider.carrier());
    } else {
        bullet_->add(collider.makeStandalone());
    }
}

void PhysicsWorld::unplace(ColliderProxy& collider) {
    // Goes by where the collider is, not where it belongs. After setTrigger the two can differ,
    // and reshape relies on this to take it from the old place before place puts it in the new
    // one.
    if (collider.inCompound()) {
        collider.carrier()->removeChild(collider);
        collider.setInCompound(false);
        rebuildInWorld(*collider.carrier());
    } else if (btCollisionObject* own = collider.standalone()) {
        if (!collider.trigger()) {
            bullet_->wakeAround(*own); // what rested on it falls
        }
        bullet_->remove(*own);
        collider.dropStandalone();
    }
}

void PhysicsWorld::rebuildInWorld(BodyProxy& body, Shapes shapes) {
    // Out of the Bullet world first: its pairs may still refer to the old shapes.
    bullet_->remove(body.body());
    if (shapes == Shapes::Rebuild) {
        for (ColliderProxy* child : body.children()) {
            child->buildShape();
        }
    }
    body.rebuild();
    body.applySettings(gravity_);
    bullet_->add(body.body());
}

// ---- bodies

void PhysicsWorld::join(Rigidbody& rb) {
    rb.world_ = this;
    rb.proxy_ = std::make_unique<BodyProxy>(rb);
    BodyProxy& body = *rb.proxy_;
    for (Collider* c : colliders_) {
        if (&c->object() != &rb.object()) {
            continue;
        }
        ColliderProxy& proxy = *c->proxy_;
        // A trigger gets the carrier but keeps its own Bullet object. A solid collider that stood
        // alone as static moves into the compound, which is rebuilt once after the loop and not
        // for each child.
        proxy.setCarrier(&body);
        if (proxy.belongsInBody()) {
            unplace(proxy);
            body.addChild(proxy);
            proxy.setInCompound(true);
        }
    }
    body.rebuild();
    body.applySettings(gravity_);
    if (!rb.isKinematic()) {
        body.body().setLinearVelocity(toBt(rb.velocity_));
        // The factor zeroes the spin on frozen axes: (1, 0, 1) turns (1, 2, 3) into (1, 0, 3).
        body.body().setAngularVelocity(toBt(rb.angularVelocity_) * body.body().getAngularFactor());
    }
    bullet_->add(body.body());
    bodies_.push_back(&rb);
}

void PhysicsWorld::leave(Rigidbody& rb) {
    if (!rb.proxy_) {
        return;
    }
    BodyProxy& body = *rb.proxy_;
    bullet_->remove(body.body());
    // Its colliders stay where they are, as static ones.
    for (Collider* c : colliders_) {
        ColliderProxy& proxy = *c->proxy_;
        if (proxy.carrier() != &body) {
            continue;
        }
        proxy.setCarrier(nullptr);
        if (proxy.inCompound()) {
            // Clearing the flag is enough, as the compound goes with the proxy below. The collider
            // gets its own object without its shape being built again.
            proxy.setInCompound(false);
            bullet_->add(proxy.makeStandalone());
        }
    }
    std::erase(bodies_, &rb);
    rb.velocity_ = Vec3(0.0f); // a body that leaves the world loses its motion
    rb.angularVelocity_ = Vec3(0.0f);
    rb.proxy_.reset();
}

void PhysicsWorld::resettle(Rigidbody& rb) {
    if (rb.proxy_) {
        // Bullet sorts a body as static, kinematic or dynamic when it is added, so settings are
        // changed while it is out.
        bullet_->remove(rb.proxy_->body());
        rb.proxy_->applySettings(gravity_);
        bullet_->add(rb.proxy_->body());
    }
}

// ---- 2D bodies

void PhysicsWorld::join(Rigidbody2D& rb) {
    rb.world_ = this;
    rb.proxy_ = std::make_unique<PlanarBody>(rb, planar_->createBody());
    PlanarBody& body = *rb.proxy_;
    body.applySettings();
    body.followTransform();
    // The component's angular velocity is in degrees per second and Box2D's in radians: 180
    // becomes about 3.14.
    body.body().SetAngularVelocity(glm::radians(rb.angularVelocity_));
    body.body().SetLinearVelocity(b2Vec2(rb.velocity_.x, rb.velocity_.y));
    planarBodies_.push_back(&rb);
}

void PhysicsWorld::leave(Rigidbody2D& rb) {
    if (!rb.proxy_) {
        return;
    }
    // The planar world destroys the body it created, and the proxy must last until then because it
    // leads to that body.
    planar_->destroyBody(rb.proxy_->body());
    std::erase(planarBodies_, &rb);
    rb.angularVelocity_ = 0.0f;
    rb.velocity_ = Vec2(0.0f);
    rb.proxy_.reset();
}

} // namespace engine
