#pragma once
// Puts the controls into the frame: at step 1 (pollInput) they read every device for the frame.
// Add it after the user-interface module, whose pointer handling feeds the on-screen controls in the
// same step. The runner also provides the Controls as a service, for components to read:
//
//   auto controls = std::make_shared<engine::Controls>();
//   engine.provide(controls);
//   engine.addModule(std::make_shared<engine::UiModule>());
//   engine.addModule(std::make_shared<engine::ControlsModule>(controls));

#include "platform/engine/Module.h"
#include "platform/input/Controls.h"

#include <memory>

namespace engine {

class ControlsModule : public Module {
public:
    explicit ControlsModule(std::shared_ptr<Controls> controls) : controls_(std::move(controls)) {}

    void pollInput(Engine&) override { controls_->poll(); }

private:
    std::shared_ptr<Controls> controls_;
};

} // namespace engine
