/*
 * Registers the shared text fields, then the label's own spacing and wrapping.
 */
#include "platform/ui/MeshText.h"

namespace engine {

void MeshText::describe(TypeBuilder<MeshText>& type) {
    describeText(type);
    SE_FIELD(type, characterSpacing);
    SE_FIELD(type, wordWrapping);
}

} // namespace engine
