#pragma once
// Scene objects and components as JSON, for the QA script's dump command: what a tester needs to see
// why a check failed.

#include "platform/engine/Json.h"

namespace engine {
class Component;
class SceneObject;
struct TypeInfo;
} // namespace engine

namespace app {

class ObjectDump {
public:
    // {"type", "object", "enabled", "fields": {every registered field}}; `type` is the registered
    // type it is read as (its own, or a base the script named).
    static engine::Json component(const engine::Component& component, const engine::TypeInfo& type);
    // {"path", "tag", "activeSelf", "activeInHierarchy", "transform", "components", "children"}, the
    // children by name only.
    static engine::Json object(const engine::SceneObject& object);
};

} // namespace app
