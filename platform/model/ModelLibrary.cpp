/*
 * Finds or creates the engine's model library and reads each model file once. A path is first
 * reduced to its plain form and checked to stay inside the assets folder. Only then is the map
 * searched, and a file not found there is read and kept.
 */
#include "platform/model/ModelLibrary.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/model/ModelFileReader.h"

namespace engine {

ModelLibrary& ModelLibrary::of(Engine& engine) {
    if (ModelLibrary* library = engine.findService<ModelLibrary>()) {
        return *library;
    }
    const EngineConfig& config = engine.config();
    // With no assetsDir set, a scenes folder of game/scenes gives game/assets.
    auto library = std::make_shared<ModelLibrary>(
        config.assetsDir.empty() ? config.scenesDir.parent_path() / "assets" : config.assetsDir);
    engine.provide(library);
    return *library;
}

std::shared_ptr<const Model> ModelLibrary::load(const std::string& path) {
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
        throw SceneFileError("model \"" + path + "\": name a file inside the assets folder (" +
                             assetsFolder_.string() + ") by its path from there");
    }
    // Spellings such as "a/../santa.glb" and "santa.glb" share this key, so they share one model.
    const std::string key = relative.generic_string();
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        return it->second;
    }
    auto model = std::make_shared<const Model>(ModelFileReader::load(assetsFolder_ / key, path));
    loaded_.emplace(key, model);
    return model;
}

} // namespace engine
