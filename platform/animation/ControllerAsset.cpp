/*
 * Converts a controller field between its JSON path and the loaded controller. Reading finds the
 * engine through the object that carries the field and asks the engine's library for the file;
 * writing gives back only the path, or null for none.
 */
#include "platform/animation/ControllerAsset.h"

#include "internal/ControllerLibrary.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void FieldTraits<ControllerAsset>::read(const Json& value, ControllerAsset& out, FieldReader& reader) {
    if (value.is_null()) {
        out = ControllerAsset();
        return;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
        reader.fail("expected a controller file's path relative to the scenes folder, got " +
                    describeJsonType(value));
    }
    // The object carrying the field leads to its engine, whose library knows the scenes folder.
    SceneObject* self = reader.resolvePath(".");
    if (!self) {
        reader.fail("a controller is named in a scene file, on the animator's object");
    }
    const std::string path = value.get<std::string>();
    try {
        // The load comes before the assignment, so when it throws, `out` keeps what it had.
        out = ControllerAsset{path, ControllerLibrary::of(self->engine()).load(path)};
    } catch (const SceneFileError& e) {
        reader.fail(e.what());
    }
}

Json FieldTraits<ControllerAsset>::write(const ControllerAsset& value) {
    return value.path.empty() ? Json(nullptr) : Json(value.path);
}

} // namespace engine
