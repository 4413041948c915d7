#pragma once
// Base of the on-screen controls: a user-interface component that takes pointer presses (its object
// needs a graphic for the pointer to hit) and feeds the controls through a source of its own while it
// is enabled. Switching it off lets go of everything it holds.

#include "platform/engine/Component.h"
#include "platform/input/InputSource.h"
#include "platform/ui/PointerHandler.h"

#include <memory>

namespace engine {

class OnScreenControl : public Component, public PointerHandler {
protected:
    InputSource& source() { return *source_; }

    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<InputSource> source_ = std::make_shared<InputSource>();
};

} // namespace engine
