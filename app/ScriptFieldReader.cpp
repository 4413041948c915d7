/*
 * Resolves the names in a script's value against the loaded scenes. Templates and materials are
 * searched scene by scene, and the first scene that has the name wins; when none has it, the
 * caller gets an empty template or a null material.
 */
#include "app/ScriptFieldReader.h"

#include "platform/engine/SceneManager.h"

namespace app {

engine::SceneObject* ScriptFieldReader::resolvePath(std::string_view path) {
    return scenes_.findObject(path);
}

engine::Template ScriptFieldReader::findTemplate(std::string_view name) {
    for (engine::Scene* scene : scenes_.loadedScenes()) {
        if (engine::Template found = scene->findTemplate(name)) {
            return found;
        }
    }
    return engine::Template();
}

const engine::Material* ScriptFieldReader::findMaterial(std::string_view name) {
    for (engine::Scene* scene : scenes_.loadedScenes()) {
        // A scene may have no template collection; it is passed over.
        const engine::Material* found = scene->templates() ? scene->templates()->findMaterial(name) : nullptr;
        if (found) {
            return found;
        }
    }
    return nullptr;
}

} // namespace app
