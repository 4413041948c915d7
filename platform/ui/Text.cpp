/*
 * Registers the plain label's fields: the shared text fields, then lineSpacing.
 */
#include "platform/ui/Text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& type) {
    describeText(type);
    SE_FIELD(type, lineSpacing);
}

} // namespace engine
