#pragma once
// A named object of a scene: a tag, an active flag, one transform, components and children.
//
// Activation rules (pinned by tests):
// - Switching an object on runs, for each of its components in order, onCreate (the first time only)
//   and then onEnable (if the component is enabled), inside the call; then the same for its children.
//   onStart runs before the component's next frame.
// - Switching an object off runs onDisable at once and stops every routine of its components.
// - An object's activity in the hierarchy is its own flag and that of every ancestor.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

class SceneObject : public Referable {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;

    Engine& engine() const { return engine_; }
    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    // UI objects swap in a RectTransform; only done while the object is being built.
    void replaceTransform(std::unique_ptr<Transform> transform);

    // Hierarchy. Children are owned by their parent; roots by their scene.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* findChild(std::string_view name) const;
    SceneObject* findDescendant(std::string_view path) const;
    void setParent(SceneObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    // Slash-separated names from the scene root, as used in scene files and QA scripts.
    std::string path() const;

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    void attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds components on this object whatever their enabled state.
    template <class T> T* getComponent() const {
        for (auto& c : components_) {
            if (c->alive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    // This object first, then its descendants depth first in child order. Inactive objects are
    // skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        auto all = getComponentsInChildren<T>(includeInactive, true);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false, bool firstOnly = false) const {
        std::vector<T*> out;
        collectInChildren<T>(includeInactive, firstOnly, out);
        return out;
    }

    // Removal is deferred to the end of the frame; references read null from now on.
    void destroy();

    // Set by the engine once the object (and its scene) are fully built; hooks run only after that.
    bool live() const { return live_; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class Scene;
    friend class SceneLoader;

    template <class T>
    void collectInChildren(bool includeInactive, bool firstOnly, std::vector<T*>& out) const {
        if (!alive() || (!includeInactive && !activeInHierarchy_)) {
            return;
        }
        for (auto& c : components_) {
            if (auto* t = c->alive() ? dynamic_cast<T*>(c.get()) : nullptr) {
                out.push_back(t);
                if (firstOnly) {
                    return;
                }
            }
        }
        for (auto& child : children_) {
            child->collectInChildren<T>(includeInactive, firstOnly, out);
            if (firstOnly && !out.empty()) {
                return;
            }
        }
    }

    void refreshActivity();
    void activateComponents();
    void deactivateComponents();
    void setSceneRecursive(Scene& scene);
    void markRemovedRecursive();
    std::unique_ptr<SceneObject> detach();

    Engine& engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    std::unique_ptr<Transform> transform_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace engine
