#pragma once
// Pointer input for the user interface. The window (and tests, and QA scripts) report presses,
// moves and releases of the mouse and of touches in screen pixels (see Screen.h) whenever they
// happen; at step 1 of the next frame (pollInput) the module lays out the canvases for the screen
// and delivers the reports in the order they came:
//
// - A press goes to the topmost graphic that catches pointers (UiRaycaster) and from there to the
//   first pointer handler on its object or above it. A graphic without a handler above it swallows
//   the press, so nothing below it is reached; so does a button that is not interactable.
// - Moves of a pressed pointer reach the same handler as drags, wherever the pointer is.
// - The release reaches the same handler, telling it whether the pointer is still over it; a button
//   clicks when it is. Each pointer (the mouse, each finger) has its own press.
//
// Add this module before the first scene loads (canvases report to it as they are switched on) and
// before the controls' module, so that an on-screen button pressed in a frame reads as down in that
// same frame. Everything a handler does runs in the engine's safety net.

#include "platform/engine/Module.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneManager;
class SceneObject;

class UiModule : public Module {
public:
    static constexpr int kMouse = 0;

    // Pointer 0 is the mouse; touches use their finger number plus 1.
    void pointerDown(int pointer, Vec2 screenPosition);
    void pointerMove(int pointer, Vec2 screenPosition);
    void pointerUp(int pointer, Vec2 screenPosition);

    void pollInput(Engine& engine) override;
    // Lays the canvases out again before drawing, for cameras that moved during the frame.
    void draw(Engine& engine) override;

    // Canvases report here as they are enabled and disabled (Canvas does this itself).
    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);
    // The root canvases that are active and enabled, first drawn first (the order is in Canvas.h).
    // The renderer draws them in this order.
    std::vector<Canvas*> canvasesInDrawOrder(const SceneManager& scenes) const;

    // The QA command "click PATH": clicks the button on the object as a player would, without
    // pointer or hit testing. Returns why it was refused (no object, not active, no Button, the
    // Button disabled or not interactable), or nothing when the click went through.
    static std::optional<std::string> click(const SceneObject* object);

private:
    enum class Phase { Down, Move, Up };
    struct PointerInput {
        Phase phase;
        int pointer;
        Vec2 position;
    };
    struct Press {
        Ref<Component> handler;
        Ref<Canvas> canvas;
    };

    void layOut(Engine& engine) const;
    void deliver(Engine& engine, const PointerInput& input);
    void press(Engine& engine, const PointerInput& input, Vec2 screenSize);
    void drag(Engine& engine, const PointerInput& input, Vec2 screenSize);
    void release(Engine& engine, const PointerInput& input, Vec2 screenSize);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<PointerInput> queued_;
    std::map<int, Press> presses_;
};

} // namespace engine
