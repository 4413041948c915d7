#pragma once
// Scenes by build index and name. A load asked for during a frame takes effect at the start of the
// next one: the old scene's objects go (except those kept across loads, with their routines and
// delayed calls), then the new scene's objects are created and switched on. A scene file that fails
// to load leaves the running scene as it was and is reported (lastLoadError()).

#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct BuildEntry {
    std::string name;
    std::filesystem::path file;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Reads the build list (JSON: {"scenes": [{"name": ..., "file": ...}, ...]}); the position of an
    // entry is its build index. Throws SceneFileError.
    void loadBuildList(const std::filesystem::path& file);
    void setBuildList(std::vector<BuildEntry> entries) { build_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return build_; }
    int buildIndexOf(std::string_view name) const; // -1 when not in the build list

    // Deferred to the next frame. Returns false (and logs) for an index or name not in the list.
    bool loadScene(int buildIndex);
    bool loadScene(std::string_view name);
    bool loadPending() const { return pending_.has_value(); }
    // Performs a load now (the engine calls this at step 2; the runner for the first scene).
    // Throws SceneFileError and keeps the current scene when the file is broken.
    void loadNow(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    Scene& keptScene() const { return *kept_; }
    // The loaded scenes in look-up order: the active scene, then the kept one.
    std::vector<Scene*> loadedScenes() const;
    // Engine::componentsMade.
    std::uint64_t componentsMade() const;

    // An empty active scene (tests and tools).
    Scene& createScene(std::string name, int buildIndex = -1);
    // A new live, active object at the root of the active scene.
    SceneObject& createObject(std::string name);
    // Builds a template's objects into the active scene, under `parent` when given, and switches
    // them on. Throws SceneFileError when the template is broken.
    SceneObject& instantiate(const Template& from, SceneObject* parent = nullptr);

    // Moves a root object into the kept scene, so it survives scene loads.
    void keepAcrossLoads(SceneObject& object);

    // First component of type T among the loaded scenes, in hierarchy order, whose object is active
    // in the hierarchy (inactive ones too when asked).
    template <class T> T* findFirst(bool includeInactive = false) const {
        for (Scene* scene : loadedScenes()) {
            for (auto& root : scene->roots()) {
                if (T* found = root->getComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Scene* scene : loadedScenes()) {
            for (auto& root : scene->roots()) {
                auto part = root->getComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        }
        return out;
    }
    // By path, in the active scene first, then the kept one.
    SceneObject* findObject(std::string_view path) const;

    const std::string& lastLoadError() const { return lastLoadError_; }

private:
    friend class Engine;
    void applyPendingLoad(); // step 2 of the frame
    void unload(Scene& scene);
    void markLive(SceneObject& object, std::vector<SceneObject*>& order);
    // Marks freshly built objects live and switches on those active in the hierarchy.
    void bringToLife(const std::vector<SceneObject*>& roots);

    Engine& engine_;
    std::vector<BuildEntry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::optional<int> pending_;
    std::string lastLoadError_;
};

} // namespace engine
