#pragma once
// Lets a QA script's `set` write a field through the same readers scene files use: object paths
// and the names of templates and materials resolve in the loaded scenes, nothing waits (every object already
// exists), and a bad value is reported at the script's line.

#include "platform/engine/FieldReader.h"

#include <string>

namespace engine {
class SceneManager;
}

namespace app {

class ScriptFieldReader : public engine::FieldReader {
public:
    ScriptFieldReader(engine::SceneManager& scenes, std::string place)
        : scenes_(scenes), place_(std::move(place)) {}

    engine::SceneObject* resolvePath(std::string_view path) override;
    void defer(std::function<void()> work) override { work(); }
    engine::Template findTemplate(std::string_view name) override;
    const engine::Material* findMaterial(std::string_view name) override;
    std::string place() const override { return place_; }

private:
    engine::SceneManager& scenes_;
    std::string place_;
};

} // namespace app
