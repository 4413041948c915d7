#pragma once
// What an object looks like: a mesh (a built-in shape such as "box", "sphere", "capsule", "cylinder",
// "plane", or the name of a mesh the renderer loads) drawn with a material, scaled by the object's
// transform. Pure data: the window's renderer draws every enabled one on an active object; headless
// runs keep them as they are.

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace engine {

class MeshRenderer : public Component {
public:
    static void describe(TypeBuilder<MeshRenderer>& type);

    std::string mesh = "box";
    Material material;
    bool castShadows = true;
};

} // namespace engine
