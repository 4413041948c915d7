/*
 * Keeps an object's place in the tree, its activity and its components in step. A change of flag
 * or parent ends in refreshActivity, which works out the activity anew, switches the components of
 * a live object on or off, and then descends to the children. Hooks run in the middle of this and
 * may change the same object, so the loops around them go by index or Ref and test the state
 * again. A move in the tree passes the owning pointer from the old list to the new one.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name)
    : engine_(engine), scene_(&scene), name_(std::move(name)),
      transform_(std::make_unique<Transform>(*this)) {}

SceneObject::~SceneObject() {
    // Children first, then our components, while the transform still exists.
    children_.clear();
    components_.clear();
}

// The local values are copied before the assignment destroys the old transform; a reference taken
// earlier from transform() dangles afterwards.
void SceneObject::replaceTransform(std::unique_ptr<Transform> transform) {
    transform->setLocalPosition(transform_->localPosition());
    transform->setLocalRotation(transform_->localRotation());
    transform->setLocalScale(transform_->localScale());
    transform_ = std::move(transform);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    refreshActivity();
}

void SceneObject::refreshActivity() {
    // The parent's cached flag already covers its ancestors, so a parent must be up to date before
    // its children are refreshed.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // With no change here nothing changes for the children either, so the descent stops.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Until the object is live only the flags follow; bringToLife reads them later and runs the
    // hooks.
    if (!live_ || !alive()) {
        for (auto& child : children_) {
            child->refreshActivity();
        }
        return;
    }
    if (now) {
        activateComponents();
    } else {
        deactivateComponents();
    }
    // Hooks may have changed our state again; children follow what we are now.
    std::vector<Ref<SceneObject>> refs;
    // Collected first, since a hook of one child may add, move or remove its siblings and so
    // invalidate a loop over children_.
    for (auto& child : children_) {
        refs.emplace_back(child.get());
    }
    for (auto& ref : refs) {
        // A child that a hook moved elsewhere was already refreshed by setParent under its new
        // parent.
        if (SceneObject* child = ref.get(); child && child->parent_ == this) {
            child->refreshActivity();
        }
    }
}

void SceneObject::activateComponents() {
    // Goes by index and reads the size each time, because a hook that adds a component can make
    // the vector reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_ || !alive()) {
            return; // a hook switched us off again; that call has done the switching off
        }
        Component& c = *components_[i];
        if (c.alive()) {
            Lifecycle::activate(c);
        }
    }
}

void SceneObject::deactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.alive()) {
            Lifecycle::deactivate(c);
        }
    }
    // Comes after the loop, so that routines started while components are being switched off are
    // stopped as well.
    engine_.scheduler().stopAllOnObject(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& child : children_) {
        if (child->alive() && child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// "../Door//Knob" goes to the parent, then to its child Door, skips the empty part and ends at
// Knob. An empty path gives this object itself; ".." from a root gives null.
SceneObject* SceneObject::findDescendant(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (head.empty() || head == ".") {
            continue;
        }
        if (head == "..") {
            current = current->parent_;
            continue;
        }
        current = current->findChild(head);
    }
    return const_cast<SceneObject*>(current);
}

std::unique_ptr<SceneObject> SceneObject::detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
        // The owner is moved out first, as erasing the entry while it still held the object would
        // destroy it. The caller must keep the returned pointer for the same reason.
        std::unique_ptr<SceneObject> self = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return self;
    }
    return scene_->releaseRoot(*this);
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) {
        return;
    }
    if (parent && parent->transform().isChildOf(*transform_)) {
        return; // would make a loop
    }
    // Read before detach, while the old parent still takes part in the world values.
    Vec3 worldPosition = transform_->position();
    Quat worldRotation = transform_->rotation();
    Vec3 worldScale = transform_->lossyScale();

    std::unique_ptr<SceneObject> self = detach();
    if (parent) {
        parent_ = parent;
        if (&parent->scene() != scene_) {
            setSceneRecursive(parent->scene());
        }
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }

    if (worldPositionStays) {
        transform_->setPosition(worldPosition);
        transform_->setRotation(worldRotation);
        // Local scale is world scale over the parent's: 2 under a parent of 4 gives 0.5. On an
        // axis where the parent's scale is 0 the world value is used undivided.
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1.0f);
        transform_->setLocalScale(Vec3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                                       parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Last, so hooks triggered by a parent of different activity see the final place and
    // transform.
    refreshActivity();
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) {
        child->setSceneRecursive(scene);
    }
}

void SceneObject::attach(std::unique_ptr<Component> owned) {
    Component& c = *owned;
    // The owner and type are filled in before registration and hooks, since getComponent on the
    // component goes through object_.
    c.object_ = this;
    if (!c.typeInfo_) {
        c.typeInfo_ = TypeRegistry::global().of(c);
    }
    components_.push_back(std::move(owned));
    // On an object not yet live the component just waits in the list; markLive registers it later.
    if (live_) {
        engine_.registerComponent(c);
        if (activeInHierarchy_) {
            Lifecycle::activate(c);
        }
    }
}

void SceneObject::destroy() {
    engine_.destroy(*this);
}

void SceneObject::markRemovedRecursive() {
    markRemoved();
    for (auto& c : components_) {
        c->markRemoved();
    }
    for (auto& child : children_) {
        child->markRemovedRecursive();
    }
}

} // namespace engine
