#pragma once
// A 3D rigid body. Its shape is made of the solid colliders on its own object (none: it still moves,
// but touches nothing); its mass is spread over them by volume, which puts the centre of mass at
// their common centroid.
//
// Pose: before each world step the body reads its object's world pose when code (or a moving parent)
// changed it, and a kinematic body does so always; after the step a dynamic body writes its world
// pose back to the transform. So a kinematic body under a moving parent rides along, and a dynamic
// body under a parent still ends up where physics put it.
//
// A body that has all but stopped falls asleep after two seconds and costs the step almost nothing;
// a touch, a push, a velocity, a move by code or a static collider moving or going from under it
// wakes it.
//
// A kinematic body is moved only by its transform: forces and velocities set on it change nothing,
// and its velocity reads as the motion its transform made in the last step. Turning a kinematic body
// dynamic starts it from rest.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second about world axes.
// Drag slows a body each step as v <- v / (1 + drag * dt) (angular drag likewise for turning).
//
// Scene files: "mass" (above 0, default 1), "drag" (0 or more, default 0), "angularDrag" (0 or more,
// default 0.05), "useGravity" (default true), "isKinematic" (default false), "freezeRotation"
// (true/false or [x, y, z], default false), "velocity" and "angularVelocity" ([x, y, z]).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/AxisFlags.h"

#include <memory>

namespace engine {

class PhysicsWorld;
class BodyProxy;

enum class ForceMode {
    Force,          // newtons, spread over the next step
    Acceleration,   // metres per second squared over the next step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    static void describe(TypeBuilder<Rigidbody>& type);

    Rigidbody();
    ~Rigidbody() override;

    // Setters throw std::invalid_argument for values outside the limits above.
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    AxisFlags freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(AxisFlags frozen);

    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Also turns the body when the point is off its centre of mass (unless its rotation is frozen).
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // The body takes part in the world while enabled and its object is active in the hierarchy.
    bool inWorld() const { return proxy_ != nullptr; }
    Vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyProxy;

    void refreshSettings();
    bool pushable() const; // in the world and dynamic: forces and velocities apply

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    AxisFlags freezeRotation_;
    // Held here while the body is out of the world; in the world the proxy holds them.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<BodyProxy> proxy_;
};

} // namespace engine
