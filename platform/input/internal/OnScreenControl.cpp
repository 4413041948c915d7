/*
 * Connects the control's source to the Controls service on enabling and takes it away on
 * disabling.
 */
#include "internal/OnScreenControl.h"

#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"

namespace engine {

void OnScreenControl::onEnable() {
    if (Controls* controls = engine().findService<Controls>()) {
        controls->attach(source_);
    } else {
        log().error(typeName() + " on \"" + object().path() +
                    "\" has no controls to feed: the engine has no " + "Controls service");
    }
}

void OnScreenControl::onDisable() {
    // The source lives on while disabled, so anything still held would return when it is attached
    // again.
    source_->releaseAll();
    if (Controls* controls = engine().findService<Controls>()) {
        controls->detach(*source_);
    }
}

} // namespace engine
