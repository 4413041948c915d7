#include "internal/PlanarWorld.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
} // namespace

PlanarWorld::PlanarWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {}

PlanarWorld::~PlanarWorld() = default;

void PlanarWorld::setGravity(const Vec3& gravity) {
    world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

b2Body& PlanarWorld::createBody() {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // A slow wheel must keep turning down to a stop rather than fall asleep on the way.
    def.allowSleep = false;
    return *world_->CreateBody(&def);
}

void PlanarWorld::destroyBody(b2Body& body) {
    world_->DestroyBody(&body);
}

void PlanarWorld::step(float dt) {
    world_->Step(dt, kVelocityIterations, kPositionIterations);
}

} // namespace engine
