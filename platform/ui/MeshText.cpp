#include "platform/ui/MeshText.h"

namespace engine {

void MeshText::describe(TypeBuilder<MeshText>& type) {
    describeText(type);
    type.field("characterSpacing", &MeshText::characterSpacing)
        .field("wordWrapping", &MeshText::wordWrapping);
}

} // namespace engine
