#pragma once
// A small engine with the physics module, an empty scene and helpers to build the few shapes a test
// needs. Every frame is exactly one physics step.

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace physicstest {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = engine::Time::kFixedDeltaTime;

    PhysicsTest() {
        engine::registerPhysicsTypes();
        engine.log().setConsoleEnabled(false);
        engine.scenes().createScene("Test", 0);
        engine.addModule(physics);
    }

    engine::PhysicsWorld& world() { return physics->world(); }

    SceneObject& object(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject& o = engine.scenes().createObject(name);
        if (parent) {
            o.setParent(parent, false);
        }
        o.transform().setPosition(position);
        return o;
    }

    BoxCollider& box(const std::string& name, const Vec3& center, const Vec3& size, bool trigger = false) {
        SceneObject& o = object(name, center);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }

    // A floor whose top is at y = 0, from x = -10 to `toX`.
    BoxCollider& floor(float toX = 10.0f) {
        const float width = toX + 10.0f;
        return box("Floor", Vec3(toX - width / 2.0f, -0.5f, 0.0f), Vec3(width, 1.0f, 20.0f));
    }

    // A standing character: origin at its feet, capsule 2 high, rotation frozen.
    Rigidbody& character(const std::string& name, const Vec3& feet) {
        SceneObject& o = object(name, feet);
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(2.0f);
        capsule.setCenter(Vec3(0.0f, 1.0f, 0.0f));
        auto& body = o.addComponent<Rigidbody>();
        body.setFreezeRotation(engine::AxisFlags::all());
        return body;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(kStep);
        }
    }

    engine::Engine engine;
    engine::LogRecorder logged{engine.log()};
    std::shared_ptr<engine::PhysicsModule> physics = std::make_shared<engine::PhysicsModule>(engine);
};

} // namespace physicstest
