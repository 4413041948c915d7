#pragma once
// A loaded scene: its name and build index, its root objects in order, and its template library.
// The engine also keeps one scene of its own for objects kept across scene loads.

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // First root with that name, then the rest of the path below it.
    SceneObject* find(std::string_view path) const;

    const std::shared_ptr<const TemplateLibrary>& templates() const { return templates_; }
    void setTemplates(std::shared_ptr<const TemplateLibrary> templates) { templates_ = std::move(templates); }
    Template findTemplate(std::string_view name) const;

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneLoader;

    void adoptRoot(std::unique_ptr<SceneObject> object, int index = -1);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject& object);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::shared_ptr<const TemplateLibrary> templates_ = std::make_shared<TemplateLibrary>();
};

} // namespace engine
