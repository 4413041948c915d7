#pragma once
// The models of one engine, read from the assets folder once each and shared by every renderer that
// names them (models are immutable, so sharing is safe). Scenes name a model by its path relative to
// the assets folder, e.g. "santa.glb". The folder is the engine's `assetsDir`, or else `assets`
// beside the scenes folder (the repository's layout).

#include "platform/model/Model.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Engine;

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path assetsFolder) : assetsFolder_(std::move(assetsFolder)) {}

    // The engine's library, provided as a service on first use.
    static ModelLibrary& of(Engine& engine);

    const std::filesystem::path& folder() const { return assetsFolder_; }

    // Throws SceneFileError when the file is missing or broken; a failed read is not remembered.
    std::shared_ptr<const Model> load(const std::string& path);

private:
    std::filesystem::path assetsFolder_;
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> loaded_;
};

} // namespace engine
