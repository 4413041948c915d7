#pragma once
// The Box2D world of the 2D bodies. Internal to the physics folder.

#include "platform/engine/Math.h"

#include <box2d/box2d.h>

#include <memory>

namespace engine {

class PlanarWorld {
public:
    PlanarWorld();
    ~PlanarWorld();
    PlanarWorld(const PlanarWorld&) = delete;
    PlanarWorld& operator=(const PlanarWorld&) = delete;

    // The plane takes the x and y of the 3D gravity.
    void setGravity(const Vec3& gravity);
    b2Body& createBody();
    void destroyBody(b2Body& body);
    void step(float dt);

private:
    std::unique_ptr<b2World> world_;
};

} // namespace engine
