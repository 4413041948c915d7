/*
 * Registers the shared graphic fields, then the reference to the model.
 */
#include "platform/ui/ModelPreview.h"

namespace engine {

void ModelPreview::describe(TypeBuilder<ModelPreview>& type) {
    describeGraphic(type);
    SE_FIELD(type, model);
}

} // namespace engine
