/*
 * Turns a scene object or a single component into JSON, with the field values coming from the type
 * registry. An object's dump nests the dump of each live component that has type information, so a
 * component reads the same there as when it is dumped alone under its own type.
 */
#include "app/ObjectDump.h"

#include "platform/engine/FieldTraits.h"
#include "platform/engine/TypeRegistry.h"

namespace app {

namespace {
engine::Json transform(const engine::Transform& t) {
    // The plain keys hold local values and the "world" ones hold world values; scale is given only
    // locally.
    engine::Json out = {{"position", engine::FieldTraits<engine::Vec3>::write(t.localPosition())},
                        {"worldPosition", engine::FieldTraits<engine::Vec3>::write(t.position())},
                        {"worldRotation", engine::FieldTraits<engine::Quat>::write(t.rotation())},
                        {"rotation", engine::FieldTraits<engine::Quat>::write(t.localRotation())},
                        {"scale", engine::FieldTraits<engine::Vec3>::write(t.localScale())}};
    // A transform of a registered kind adds its own data under that kind's key; for other
    // transforms the key is absent.
    if (const engine::TransformKind* kind = engine::TypeRegistry::global().transformKindOf(t)) {
        out[kind->key] = kind->write(t);
    }
    return out;
}
} // namespace

engine::Json ObjectDump::component(const engine::Component& component, const engine::TypeInfo& type) {
    return {{"type", type.name},
            {"object", component.object().path()},
            {"enabled", component.enabled()},
            {"fields", type.dump(component)}};
}

engine::Json ObjectDump::object(const engine::SceneObject& object) {
    engine::Json components = engine::Json::array();
    for (const auto& c : object.components()) {
        if (c->alive()) {
            // Without type information there is no field list to dump, so such an entry holds the
            // type name alone.
            components.push_back(c->typeInfo() ? component(*c, *c->typeInfo())
                                               : engine::Json{{"type", c->typeName()}});
        }
    }
    engine::Json children = engine::Json::array();
    for (const auto& child : object.children()) {
        children.push_back(child->name());
    }
    return {{"path", object.path()},
            {"tag", object.tag()},
            {"activeSelf", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"transform", transform(object.transform())},
            {"components", components},
            {"children", children}};
}

} // namespace app
