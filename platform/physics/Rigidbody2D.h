#pragma once
// A 2D rigid body in the plane of its object's world x and y, turning about the z axis (a positive
// angle turns x toward y: counter-clockwise on a screen seen from the front). It steps with the 3D
// world, at the same fixed step, and writes its turn into its object's world rotation about z, so
// whatever hangs below the object (the labels of a prize wheel) turns with it. Code that turns or
// moves the transform moves the body at the next step.
//
// Angular velocity is in degrees per second. Angular drag slows the turn each step as
// w <- w / (1 + angularDrag * dt); drag does the same for its motion. One step turns at most a
// quarter turn, so the fastest spin is 4500 degrees per second.
//
// With "freezePosition" the body only turns: it stays where its transform puts it, whatever gravity
// does (a wheel on its axle).
//
// Scene files: "mass" (above 0, default 1), "inertia" (above 0, default 1), "drag" and "angularDrag"
// (0 or more; defaults 0 and 0.05), "gravityScale" (default 1), "freezePosition" (default false),
// "angularVelocity" (degrees per second) and "velocity" ([x, y]).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

#include <memory>

namespace engine {

class PhysicsWorld;
class PlanarBody;

class Rigidbody2D final : public Component {
public:
    static void describe(TypeBuilder<Rigidbody2D>& type);

    Rigidbody2D();
    ~Rigidbody2D() override;

    // Setters throw std::invalid_argument for values outside the limits above.
    float mass() const { return mass_; }
    void setMass(float mass);
    float inertia() const { return inertia_; }
    void setInertia(float inertia);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezePosition() const { return freezePosition_; }
    void setFreezePosition(bool frozen);

    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);
    Vec2 velocity() const;
    void setVelocity(const Vec2& velocity);

    bool inWorld() const { return proxy_ != nullptr; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class PlanarBody;

    void refreshSettings();

    float mass_ = 1.0f;
    float inertia_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1.0f;
    bool freezePosition_ = false;
    float angularVelocity_ = 0.0f; // held here while out of the world
    Vec2 velocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<PlanarBody> proxy_;
};

} // namespace engine
