/*
 * Swaps the active scene for another from the build list and creates objects while the program
 * runs. A request by index or name only records an index; applyPendingLoad takes it up later, and
 * loadNow has SceneLoader build the whole scene before the old one is unloaded. Objects from a
 * file or a template are first all marked live and registered, then switched on in a second pass,
 * so the first hook already finds the full set. A second scene, made together with the manager,
 * holds the roots that outlive a swap.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/SceneLoader.h"

namespace engine {

// Puts each object into order ahead of its children, which gives bringToLife its sequence.
// Inactive objects are marked and registered too; they are only passed over when it comes to
// switching on.
void SceneManager::markLive(SceneObject& object, std::vector<SceneObject*>& order) {
    object.live_ = true;
    for (auto& c : object.components_) {
        engine_.registerComponent(*c);
    }
    order.push_back(&object);
    for (auto& child : object.children()) {
        markLive(*child, order);
    }
}

void SceneManager::bringToLife(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> order;
    for (SceneObject* root : roots) {
        markLive(*root, order);
    }
    // Hierarchy order; a hook may switch later objects off or remove them before their turn.
    std::vector<Ref<SceneObject>> refs(order.begin(), order.end());
    // Activity is asked at each object's own turn, not when the list is made, so what earlier
    // hooks did counts. A Ref reads null for an object removed meanwhile.
    for (auto& ref : refs) {
        SceneObject* object = ref.get();
        if (object && object->activeInHierarchy()) {
            object->activateComponents();
        }
    }
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), kept_(std::make_unique<Scene>("KeptAcrossLoads", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::loadBuildList(const std::filesystem::path& file) {
    Json list = readJsonFile(file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        throw SceneFileError(file.string() +
                             ": expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
    }
    // Entries gather in a local list, so a throw halfway through leaves the previous build list in
    // place.
    std::vector<BuildEntry> entries;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const Json& entry = list["scenes"][i];
        const std::string where = file.string() + ": /scenes/" + std::to_string(i);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string()) {
            throw SceneFileError(where + ": each entry needs a \"name\" and a \"file\" text");
        }
        // A scene loaded by name must be the one meant.
        const std::string name = entry["name"].get<std::string>();
        // buildIndexOf returns the first match, so a second entry of the same name could not be
        // reached by name.
        for (std::size_t earlier = 0; earlier < entries.size(); ++earlier) {
            if (entries[earlier].name == name) {
                throw SceneFileError(where + ": the name \"" + name + "\" is already that of /scenes/" +
                                     std::to_string(earlier) + "; each scene needs a name of its own");
            }
        }
        // A relative file is looked for beside the build list; an absolute one replaces that
        // folder, as the path operator / does.
        entries.push_back(
            {entry["name"].get<std::string>(), file.parent_path() / entry["file"].get<std::string>()});
    }
    build_ = std::move(entries);
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < build_.size(); ++i) {
        if (build_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        engine_.log().error("cannot load scene " + std::to_string(buildIndex) + ": the build list has " +
                            std::to_string(build_.size()) + " scenes");
        return false;
    }
    // A later request before the load is applied overwrites this one, so the last index asked for
    // is the one loaded.
    pending_ = buildIndex;
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        engine_.log().error("cannot load scene \"" + std::string(name) + "\": it is not in the build list");
        return false;
    }
    return loadScene(index);
}

void SceneManager::applyPendingLoad() {
    if (!pending_) {
        return;
    }
    int index = *pending_;
    // Cleared before the load, so that a scene asked for by a hook inside loadNow stays pending
    // for the next call, and a failed load is not tried again each frame.
    pending_.reset();
    try {
        loadNow(index);
    } catch (const SceneFileError& e) {
        lastLoadError_ = e.what();
        engine_.log().error(std::string("scene not loaded, the current one goes on: ") + e.what());
    }
}

void SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
        throw SceneFileError("no scene with build index " + std::to_string(buildIndex) +
                             " (the build list has " + std::to_string(build_.size()) + ")");
    }
    // Build the whole new scene first: a broken file must leave the running one untouched.
    SceneLoader loader(engine_);
    std::unique_ptr<Scene> next = loader.load(build_[buildIndex].file);
    // A negative index in the built scene fits any position. A file that says 2 but stands at
    // entry 1 is refused, while the old scene is still whole.
    if (next->buildIndex() >= 0 && next->buildIndex() != buildIndex) {
        throw SceneFileError(build_[buildIndex].file.string() + ": /buildIndex: the file says " +
                             std::to_string(next->buildIndex()) + " but the build list has it at " +
                             std::to_string(buildIndex));
    }
    next->buildIndex_ = buildIndex;

    // Modules hear of the change while the old objects still exist, and only after the new scene
    // has passed its checks, so a refused file causes no notice.
    for (auto& m : engine_.modules_) {
        engine_.guarded(nullptr, "scene change", [&] { m->beforeSceneChange(engine_); });
    }
    if (active_) {
        unload(*active_);
    }
    // Must come before bringToLife: hooks that look up or create objects work on active_, which
    // has to be the new scene by then.
    active_ = std::move(next);

    std::vector<SceneObject*> roots;
    for (auto& root : active_->roots()) {
        roots.push_back(root.get());
    }
    bringToLife(roots);
}

void SceneManager::unload(Scene& scene) {
    // The pointers are copied so that the loop does not depend on the scene's own root list while
    // objects are being destroyed.
    std::vector<SceneObject*> roots;
    for (auto& root : scene.roots()) {
        roots.push_back(root.get());
    }
    for (SceneObject* root : roots) {
        engine_.destroy(*root);
    }
    // Sweeps at once instead of at the end of the frame, because both callers replace active_, and
    // with it the Scene, right after this returns.
    engine_.removeDestroyed();
}

std::uint64_t SceneManager::componentsMade() const {
    return engine_.componentsMade();
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) {
        out.push_back(active_.get());
    }
    out.push_back(kept_.get());
    return out;
}

Scene& SceneManager::createScene(std::string name, int buildIndex) {
    if (active_) {
        unload(*active_);
    }
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    return *active_;
}

SceneObject& SceneManager::createObject(std::string name) {
    if (!active_) {
        createScene("Untitled");
    }
    auto owned = std::make_unique<SceneObject>(engine_, *active_, std::move(name));
    SceneObject& object = *owned;
    // Set directly, since a new object has no components to register or switch on; those added
    // later get both from attach.
    object.live_ = true;
    active_->adoptRoot(std::move(owned));
    return object;
}

SceneObject& SceneManager::instantiate(const Template& from, SceneObject* parent) {
    if (!active_) {
        createScene("Untitled");
    }
    SceneLoader loader(engine_);
    SceneObject& root = loader.build(from, *active_, parent);
    bringToLife({&root});
    return root;
}

// Accepts an object at any depth: for A/B/C, passing C moves A with everything under it. A tree
// that is already kept stays where it is.
void SceneManager::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent()) {
        root = root->parent();
    }
    if (&root->scene() == kept_.get()) {
        return;
    }
    std::unique_ptr<SceneObject> owned = root->scene().releaseRoot(*root);
    if (owned) {
        kept_->adoptRoot(std::move(owned));
    }
}

SceneObject* SceneManager::findObject(std::string_view path) const {
    for (Scene* scene : loadedScenes()) {
        if (SceneObject* found = scene->find(path)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
