/*
 * Finds or creates the engine's one controller cache, then serves each controller from it, reading
 * the file only when its key is not there yet.
 */
#include "internal/ControllerLibrary.h"

#include "platform/animation/ControllerFileReader.h"
#include "platform/engine/Engine.h"

namespace engine {

ControllerLibrary& ControllerLibrary::of(Engine& engine) {
    if (ControllerLibrary* library = engine.findService<ControllerLibrary>()) {
        return *library;
    }
    auto library = std::make_shared<ControllerLibrary>(engine.config().scenesDir);
    engine.provide(library);
    return *library;
}

std::shared_ptr<const AnimatorController> ControllerLibrary::load(const std::string& path) {
    // Normalising lets different spellings share one entry: "animators/./a.json" and
    // "animators/a.json" give the same key.
    const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        return it->second;
    }
    auto controller =
        std::make_shared<const AnimatorController>(ControllerFileReader::load(scenesFolder_ / key, path));
    loaded_.emplace(key, controller);
    return controller;
}

} // namespace engine
