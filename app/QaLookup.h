#pragma once
// Finds what a QA script names. Type, field and operation names are checked against the type
// registry before the run starts (a wrong name is a malformed script: std::invalid_argument); the
// components and objects themselves are looked up in the loaded scenes when a command runs (a
// missing one means the game is not in the state the script expects: QaCheckFailure).
// Messages carry no place; the runner puts the script's file and line in front.

#include "app/QaTarget.h"
#include "platform/engine/Engine.h"

namespace app {

class QaLookup {
public:
    explicit QaLookup(engine::Engine& engine) : engine_(engine) {}

    static const engine::TypeInfo& type(const QaComponentRef& component);
    static const engine::FieldInfo& field(const QaMemberRef& field);
    static const engine::OperationInfo& operation(const QaMemberRef& operation);
    // Checks the names an object reference uses, if it is one.
    static void checkObject(const QaObjectRef& object);

    engine::Component& component(const QaComponentRef& component) const;
    engine::Json read(const QaMemberRef& field) const;
    engine::SceneObject& object(const QaObjectRef& object) const;
    // The "text" field of the object's first component that registers one (the UI's labels do).
    engine::Json text(const engine::SceneObject& object) const;

private:
    engine::Component* firstOfType(const engine::TypeInfo& type, bool includeInactive) const;
    engine::SceneObject& objectAt(const std::string& path, const std::string& named) const;

    engine::Engine& engine_;
};

} // namespace app
