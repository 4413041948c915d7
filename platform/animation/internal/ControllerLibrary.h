#pragma once
// The controllers of one engine, loaded from the scenes folder once each and shared by every animator
// that names them (controllers are immutable, so sharing is safe). Scene files name a controller by its
// path relative to the scenes folder, e.g. "animators/santa_locomotion.json".

#include "platform/animation/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Engine;

class ControllerLibrary {
public:
    explicit ControllerLibrary(std::filesystem::path scenesFolder) : scenesFolder_(std::move(scenesFolder)) {}

    // The engine's library, provided as a service on first use.
    static ControllerLibrary& of(Engine& engine);

    // Throws SceneFileError when the file is missing or broken; a failed load is not remembered.
    std::shared_ptr<const AnimatorController> load(const std::string& path);

private:
    std::filesystem::path scenesFolder_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded_;
};

} // namespace engine
