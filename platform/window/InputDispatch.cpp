/*
 * Routes one window report to the part of the engine that handles it. apply visits the variant
 * with a Dispatch, whose overload for the report's type makes the call. Pointer reports are only
 * queued by the UiModule and take effect at its next pollInput.
 */
#include "platform/window/InputDispatch.h"

#include "platform/engine/Engine.h"
#include "platform/input/Controls.h"
#include "platform/services/AppStateNotifier.h"
#include "platform/services/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

namespace engine {

namespace {

// std::visit needs a call operator for every alternative of WindowInput, so a new kind of report
// without a matching overload does not compile.
struct Dispatch {
    Engine& engine;

    void operator()(const PointerInput& input) const {
        UiModule* ui = engine.findModule<UiModule>();
        // An engine without a UiModule is allowed: pointer reports are then dropped.
        if (!ui) {
            return;
        }
        switch (input.phase) {
        case PointerInput::Phase::Down:
            ui->pointerDown(input.pointer, input.position);
            break;
        case PointerInput::Phase::Move:
            ui->pointerMove(input.pointer, input.position);
            break;
        case PointerInput::Phase::Up:
            ui->pointerUp(input.pointer, input.position);
            break;
        }
    }
    void operator()(const KeyInput& input) const {
        engine.service<Controls>().keyboard().setKey(input.key, input.down);
    }
    void operator()(const KeysReleased&) const { engine.service<Controls>().keyboard().releaseAll(); }
    void operator()(const StickInput& input) const {
        engine.service<Controls>().gamepad().setLeftStick(input.deflection);
    }
    void operator()(const PadButtonInput& input) const {
        engine.service<Controls>().gamepad().setButton(input.button, input.down);
    }
    void operator()(const ScreenResize& input) const {
        engine.service<Screen>().resize(input.width, input.height);
    }
    void operator()(const AppStateInput& input) const {
        engine.service<AppStateNotifier>().notify(input.background);
    }
    // Does nothing, but has to exist for the visit to compile.
    void operator()(const ExposedInput&) const {}
    void operator()(const QuitInput&) const { engine.service<Application>().quit(); }
};

} // namespace

void InputDispatch::apply(Engine& engine, const WindowInput& input) {
    std::visit(Dispatch{engine}, input);
}

} // namespace engine
