/*
 * Turns a scene's model field into a path with its loaded model, and writes back only the path.
 * Null reads as no model, and an empty path writes as null, so the two match.
 */
#include "platform/model/ModelAsset.h"

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/model/ModelLibrary.h"

namespace engine {

void FieldTraits<ModelAsset>::read(const Json& value, ModelAsset& out, FieldReader& reader) {
    if (value.is_null()) {
        out = ModelAsset();
        return;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
        reader.fail("expected a model file's path relative to the assets folder, got " +
                    describeJsonType(value));
    }
    SceneObject* self = reader.resolvePath(".");
    if (!self) {
        reader.fail("a model is named in a scene file, on the renderer's object");
    }
    const std::string path = value.get<std::string>();
    try {
        // Path and model are replaced together and only after the load has returned, so out never
        // pairs a new path with an old model.
        out = ModelAsset{path, ModelLibrary::of(self->engine()).load(path)};
    } catch (const SceneFileError& e) {
        reader.fail(e.what());
    }
}

Json FieldTraits<ModelAsset>::write(const ModelAsset& value) {
    return value.path.empty() ? Json(nullptr) : Json(value.path);
}

} // namespace engine
