/*
 * Looks up objects and templates in a scene, and moves root objects in and out of its ownership.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->alive() && root->name() == head) {
            if (slash == std::string_view::npos) {
                return root.get();
            }
            // A miss below this root is not final: a later root of the same name is tried too.
            // "Town/Door" splits into "Town" and "Door".
            if (SceneObject* found = root->findDescendant(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

Template Scene::findTemplate(std::string_view name) const {
    if (!templates_ || !templates_->find(name)) {
        return Template();
    }
    return Template(std::string(name), templates_);
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object, int index) {
    object->parent_ = nullptr;
    object->setSceneRecursive(*this);
    // Both -1 and an index at or past the end append, so insert() gets a position inside the list.
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(object));
    } else {
        roots_.insert(roots_.begin() + index, std::move(object));
    }
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == roots_.end()) {
        // Null tells the caller the object is not a root here; nothing has changed.
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

} // namespace engine
