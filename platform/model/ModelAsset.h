#pragma once
// A renderer's "model" field: the path of a model file relative to the assets folder and the model
// read from it. Reading the field reads the file through the engine's ModelLibrary, so a missing or
// broken model stops the scene load with the scene's place and the file's problem.

#include "platform/engine/FieldTraits.h"
#include "platform/model/Model.h"

#include <memory>
#include <string>

namespace engine {

struct ModelAsset {
    std::string path; // empty for none
    std::shared_ptr<const Model> model;
};

template <> struct FieldTraits<ModelAsset> {
    static void read(const Json& value, ModelAsset& out, FieldReader& reader);
    static Json write(const ModelAsset& value);
};

} // namespace engine
