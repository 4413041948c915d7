#pragma once
// A button: onClick is raised when a press on it is released over it, or when code clicks it.
// Listeners come from the scene file's bindings and from code (addListener / removeListener).

#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    static void describe(TypeBuilder<Button>& type);

    Event onClick;

    // A click as a player's would be, without any pointer: raises onClick when the button is
    // interactable, enabled and on an active object, and says whether it did. Code that must raise
    // the event whatever the button's state calls onClick.raise() itself.
    bool click();

    void pointerUp(const PointerEvent& event) override;
};

} // namespace engine
