/*
 * Registers the three drawing fields so they can be read by name.
 */
#include "platform/engine/MeshRenderer.h"

namespace engine {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    SE_FIELD(type, mesh);
    SE_FIELD(type, material);
    SE_FIELD(type, castShadows);
}

} // namespace engine
