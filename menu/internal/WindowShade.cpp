/*
 * Works out the shade from its windows every frame, so however a window is opened or closed, it
 * needs no call here.
 */
#include "internal/WindowShade.h"

#include "platform/engine/SceneObject.h"

#include <algorithm>

void WindowShade::describe(engine::TypeBuilder<WindowShade>& type) {
    SE_FIELD(type, shade);
    SE_FIELD(type, windows);
}

void WindowShade::onLateFrame() {
    engine::SceneObject* dim = shade.get();
    if (!dim) {
        return;
    }
    // A window whose parent is hidden does not count, even if it is itself switched on.
    const bool open = std::any_of(windows.begin(), windows.end(),
                                  [](const auto& window) { return window && window->activeInHierarchy(); });
    if (dim->activeSelf() != open) {
        dim->setActive(open);
    }
}
