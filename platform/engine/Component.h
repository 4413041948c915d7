#pragma once
// Base of every component. The engine calls the hooks at fixed points of the frame (see Engine.h);
// a component reaches the engine's services through its object, never through globals.

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <string>
#include <string_view>

namespace engine {

class Engine;
class SceneObject;
class Transform;
class Time;
class Log;
class Random;
class SceneManager;
struct TypeInfo;
class Collider; // defined by the physics module
class Animator; // defined by the animation module

class Component : public Referable {
public:
    Component();
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    bool attached() const { return object_ != nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type, or null for an unregistered helper type.
    const TypeInfo* typeInfo() const { return typeInfo_; }
    std::string typeName() const;

    template <class T> T* getComponent() const;

    // Engine services.
    Time& time() const;
    Log& log() const;
    Random& random() const;
    SceneManager& scenes() const;
    template <class S> S& service() const;

    // Routines belong to this component and stop with its object.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);

    // Runs one of this component's registered operations by name after `seconds` of game time.
    // An unknown name is logged as an error and nothing is scheduled.
    void invokeLater(std::string_view operation, float seconds);
    // Drops pending delayed calls of that operation (of all operations when empty).
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

    // Removes this component at the end of the frame.
    void destroy();

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    // Overriding this takes the animator's root motion over; the default declines it, and an
    // animator whose motion no component takes moves its object itself.
    virtual void onRootMotion(Animator& animator);

private:
    friend class Lifecycle;
    friend class SceneObject;
    friend class Engine;
    friend class TypeRegistry;

    SceneObject* object_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool notifiedEnabled_ = false; // onEnable ran and onDisable has not since
    bool started_ = false;
    bool startQueued_ = false;
    bool removalHookRan_ = false;
    bool declinedRootMotion_ = false; // set by the default onRootMotion during a hand-over
};

} // namespace engine
