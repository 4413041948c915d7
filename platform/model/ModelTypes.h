#pragma once

namespace engine {

// Registers the model folder's component types (ModelRenderer, BoneAttachment).
void registerModelTypes();

} // namespace engine
