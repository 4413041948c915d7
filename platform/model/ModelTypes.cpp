/*
 * Adds the model renderer and the bone attachment component types to the global type registry.
 */
#include "platform/model/ModelTypes.h"

#include "platform/model/BoneAttachment.h"
#include "platform/model/ModelRenderer.h"

namespace engine {

void registerModelTypes() {
    TypeRegistry& types = TypeRegistry::global();
    types.add<ModelRenderer>();
    types.add<BoneAttachment>();
}

} // namespace engine
