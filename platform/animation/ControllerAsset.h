#pragma once
// An animator's "controller" field: the path of a controller file relative to the scenes folder and the
// controller loaded from it. Reading the field loads the file through the engine's ControllerLibrary,
// so a missing or broken controller stops the scene load with the scene's place and the file's problem.

#include "platform/animation/AnimatorController.h"
#include "platform/engine/FieldTraits.h"

#include <memory>
#include <string>

namespace engine {

struct ControllerAsset {
    std::string path; // empty for none
    std::shared_ptr<const AnimatorController> controller;
};

template <> struct FieldTraits<ControllerAsset> {
    static void read(const Json& value, ControllerAsset& out, FieldReader& reader);
    static Json write(const ControllerAsset& value);
};

} // namespace engine
