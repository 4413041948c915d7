#include "platform/ui/Text.h"

namespace engine {

void Text::describe(TypeBuilder<Text>& type) {
    describeText(type);
    type.field("lineSpacing", &Text::lineSpacing);
}

} // namespace engine
