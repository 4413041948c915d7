/*
 * Resolves a script's names in two stages. The static methods need only the type registry and
 * throw std::invalid_argument, so they can run before any scene is loaded. The others search the
 * loaded scenes anew on each call, keep no result, and throw QaCheckFailure when nothing is there.
 * They go through the static methods first, so an unknown name still surfaces as
 * std::invalid_argument.
 */
#include "app/QaLookup.h"

#include "app/QaErrors.h"
#include "app/QaValue.h"
#include "platform/engine/Scene.h"

#include <stdexcept>

namespace app {

const engine::TypeInfo& QaLookup::type(const QaComponentRef& component) {
    const engine::TypeInfo* info = engine::TypeRegistry::global().find(component.type);
    if (!info) {
        throw std::invalid_argument("no component type named \"" + component.type + "\"");
    }
    return *info;
}

const engine::FieldInfo& QaLookup::field(const QaMemberRef& field) {
    const engine::TypeInfo& info = type(field.component);
    const engine::FieldInfo* found = info.findField(field.member);
    if (!found) {
        throw std::invalid_argument(info.name + " has no field \"" + field.member + "\"");
    }
    return *found;
}

const engine::OperationInfo& QaLookup::operation(const QaMemberRef& operation) {
    const engine::TypeInfo& info = type(operation.component);
    const engine::OperationInfo* found = info.findOperation(operation.member);
    if (!found) {
        throw std::invalid_argument(info.name + " has no operation \"" + operation.member + "\"");
    }
    return *found;
}

// A plain path has no registered name to check, and whether its object exists is found out only
// when object() runs.
void QaLookup::checkObject(const QaObjectRef& object) {
    if (object.reference) {
        field(*object.reference);
    }
}

engine::Component* QaLookup::firstOfType(const engine::TypeInfo& type, bool includeInactive) const {
    // The first match wins, in the order of the loaded scenes, then their roots, then each root's
    // components.
    for (engine::Scene* scene : engine_.scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) {
            for (engine::Component* c : root->getComponentsInChildren<engine::Component>(includeInactive)) {
                if (type.isInstance(*c)) {
                    return c;
                }
            }
        }
    }
    return nullptr;
}

engine::Component& QaLookup::component(const QaComponentRef& component) const {
    const engine::TypeInfo& info = type(component);
    if (component.objectPath.empty()) {
        // With no path given, inactive objects are searched only after the active ones gave
        // nothing, so a hidden duplicate is not picked over one in play.
        engine::Component* first = firstOfType(info, false);
        first = first ? first : firstOfType(info, true);
        if (!first) {
            throw QaCheckFailure("no " + info.name + " component in the loaded scenes");
        }
        return *first;
    }
    engine::SceneObject& object = objectAt(component.objectPath, component.objectPath);
    for (const auto& c : object.components()) {
        // isInstance also accepts derived types, so a script may name a base type.
        if (c->alive() && info.isInstance(*c)) {
            return *c;
        }
    }
    throw QaCheckFailure("\"" + component.objectPath + "\" has no " + info.name + " component");
}

engine::Json QaLookup::read(const QaMemberRef& member) const {
    const engine::FieldInfo& info = field(member);
    // The field's write turns its value into JSON; the component itself is not changed.
    return info.write(component(member.component));
}

engine::SceneObject& QaLookup::objectAt(const std::string& path, const std::string& named) const {
    engine::SceneObject* found = engine_.scenes().findObject(path);
    if (!found) {
        // `named` is how the script wrote the object. It differs from the path when the path came
        // out of a field, and the message then gives both.
        throw QaCheckFailure(named == path
                                 ? "no object \"" + path + "\" in the loaded scenes"
                                 : named + " names \"" + path + "\", which is not in the loaded scenes");
    }
    return *found;
}

engine::SceneObject& QaLookup::object(const QaObjectRef& object) const {
    if (!object.reference) {
        return objectAt(object.path, object.path);
    }
    engine::Json path = read(*object.reference);
    // A reference field reads as the path of the object it points to; null, another kind of value
    // or an empty path all mean there is no object.
    if (!path.is_string() || path.get<std::string>().empty()) {
        throw QaCheckFailure(object.text() + " refers to no object (it holds " + QaValue::describe(path) +
                             ")");
    }
    return objectAt(path.get<std::string>(), object.text());
}

engine::Json QaLookup::text(const engine::SceneObject& object) const {
    for (const auto& c : object.components()) {
        // Dead components and those without type information are passed over, so a later component
        // can still supply the text.
        const engine::TypeInfo* info = c->alive() ? c->typeInfo() : nullptr;
        if (const engine::FieldInfo* text = info ? info->findField("text") : nullptr) {
            return text->write(*c);
        }
    }
    throw QaCheckFailure("\"" + object.path() + "\" has no component with a text field");
}

} // namespace app
