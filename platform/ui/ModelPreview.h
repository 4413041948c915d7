#pragma once
// A 3D model shown as part of a canvas (the costume shop's Santa): the meshes under `model` are
// drawn where this graphic stands in the canvas's drawing order, through the frame's camera, so
// that what the canvas draws before it lies behind the model and what it draws after (a message, a
// window opened over the screen) covers it, in either render mode. Those meshes are drawn only so:
// never with the rest of the scene, and not at all while the preview is not shown.
//
// The rectangle is not used for drawing: the model stands where it stands in the scene.

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"

namespace engine {

class ModelPreview : public Graphic {
public:
    static void describe(TypeBuilder<ModelPreview>& type);

    Ref<Transform> model;
};

} // namespace engine
