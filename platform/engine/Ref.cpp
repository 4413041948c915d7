/*
 * Raises the null Ref error, putting the target's readable type name in the message.
 */
#include "platform/engine/Ref.h"

namespace engine {

void throwMissingReference(const std::type_info& type) {
    throw MissingReferenceError("missing reference: the " + demangle(type.name()) +
                                " was never set in the scene or has been removed");
}

} // namespace engine
