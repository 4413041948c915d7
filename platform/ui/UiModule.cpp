/*
 * Queues pointer reports and, once a frame, turns them into calls on interface components.
 * pollInput lays out the canvases first, so hit tests see current rectangles, then passes each
 * report through deliver to press, drag or release. These three share presses_, which ties a
 * pointer to the handler and canvas its press landed on until the release. Handlers and canvases
 * are kept as Refs and looked up again at each use, as either may be gone by then.
 */
#include "platform/ui/UiModule.h"

#include "internal/UiRaycaster.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Where an object stands in hierarchy order: its scene's place among the loaded scenes, then the
// sibling index of each object from the root down.
std::vector<int> hierarchyPlace(const SceneManager& scenes, const SceneObject& object) {
    // Collected from the object up to its root, with the scene last, then reversed. A child at
    // sibling 0 under a root at sibling 2 in scene 1 gives 0, 2, 1 and ends as 1, 2, 0. Compared
    // as lists, a parent comes before its children. A scene that is not among the loaded ones gets
    // their count as its index and so sorts last.
    std::vector<int> place;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        place.push_back(at->siblingIndex());
    }
    const auto loaded = scenes.loadedScenes();
    place.push_back(
        static_cast<int>(std::find(loaded.begin(), loaded.end(), &object.scene()) - loaded.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

// The handler of a press, while it may still take events.
PointerHandler* liveHandler(const Ref<Component>& handler) {
    Component* component = handler.get();
    return component && component->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(component) : nullptr;
}

} // namespace

void UiModule::pointerDown(int pointer, Vec2 screenPosition) {
    queued_.push_back({Phase::Down, pointer, screenPosition});
}

void UiModule::pointerMove(int pointer, Vec2 screenPosition) {
    queued_.push_back({Phase::Move, pointer, screenPosition});
}

void UiModule::pointerUp(int pointer, Vec2 screenPosition) {
    queued_.push_back({Phase::Up, pointer, screenPosition});
}

void UiModule::addCanvas(Canvas& canvas) {
    // Removing first keeps a canvas that reports twice from being listed, and so drawn, twice.
    removeCanvas(canvas);
    canvases_.emplace_back(&canvas);
}

void UiModule::removeCanvas(const Canvas& canvas) {
    // Entries whose canvas no longer exists are dropped in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& known) { return !known || known.get() == &canvas; });
}

std::vector<Canvas*> UiModule::canvasesInDrawOrder(const SceneManager& scenes) const {
    struct Entry {
        Canvas* canvas;
        bool overlay;
        int sortOrder;
        std::vector<int> place;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& known : canvases_) {
        Canvas* canvas = known.get();
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRoot()) {
            entries.push_back(
                {canvas, canvas->isOverlay(), canvas->sortOrder, hierarchyPlace(scenes, canvas->object())});
        }
    }
    // false sorts before true, so overlay canvases come after the others whatever their sortOrder;
    // the hierarchy place only settles ties.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.overlay, a.sortOrder, a.place) < std::tie(b.overlay, b.sortOrder, b.place);
    });
    std::vector<Canvas*> out;
    for (const Entry& entry : entries) {
        out.push_back(entry.canvas);
    }
    return out;
}

void UiModule::pollInput(Engine& engine) {
    layOut(engine);
    // The queue is emptied before anything is delivered, so a report made by a handler waits for
    // the next poll instead of changing the list being walked.
    for (const PointerInput& input : std::exchange(queued_, {})) {
        deliver(engine, input);
    }
}

void UiModule::draw(Engine& engine) {
    layOut(engine);
}

void UiModule::layOut(Engine& engine) const {
    const Vec2 screenSize = Screen::sizeFor(engine);
    for (Canvas* canvas : canvasesInDrawOrder(engine.scenes())) {
        canvas->refreshLayout(screenSize);
    }
}

void UiModule::deliver(Engine& engine, const PointerInput& input) {
    const Vec2 screenSize = Screen::sizeFor(engine);
    switch (input.phase) {
    case Phase::Down:
        press(engine, input, screenSize);
        break;
    case Phase::Move:
        drag(engine, input, screenSize);
        break;
    case Phase::Up:
        release(engine, input, screenSize);
        break;
    }
}

void UiModule::press(Engine& engine, const PointerInput& input, Vec2 screenSize) {
    if (presses_.count(input.pointer)) {
        // Ending the old press first gives its handler a pointerUp before the pointer is tied to a
        // new one.
        release(engine, {Phase::Up, input.pointer, input.position}, screenSize); // its release got lost
    }
    const auto hit = UiRaycaster::topmost(canvasesInDrawOrder(engine.scenes()), input.position, screenSize);
    Component* component = hit ? UiRaycaster::handlerFor(*hit->graphic) : nullptr;
    if (!component) {
        return;
    }
    // The canvas is kept with the handler so that later drags and the release cast their rays
    // through the same canvas, even when the pointer has left it.
    presses_[input.pointer] = Press{component, hit->canvas};
    const PointerEvent event{input.pointer, input.position, hit->ray, false};
    // The cast to a reference cannot fail: handlerFor returns only components that are pointer
    // handlers.
    engine.guarded(component, "pointerDown",
                   [&] { dynamic_cast<PointerHandler&>(*component).pointerDown(event); });
}

void UiModule::drag(Engine& engine, const PointerInput& input, Vec2 screenSize) {
    auto found = presses_.find(input.pointer);
    if (found == presses_.end()) {
        return;
    }
    PointerHandler* handler = liveHandler(found->second.handler);
    const Canvas* canvas = found->second.canvas.get();
    if (!handler || !canvas) {
        // The press stays recorded, so drags resume if the handler is enabled again before the
        // release.
        return;
    }
    const PointerEvent event{input.pointer, input.position, canvas->rayThrough(input.position, screenSize),
                             false};
    engine.guarded(found->second.handler.get(), "pointerDrag", [&] { handler->pointerDrag(event); });
}

void UiModule::release(Engine& engine, const PointerInput& input, Vec2 screenSize) {
    auto found = presses_.find(input.pointer);
    if (found == presses_.end()) {
        return;
    }
    const Press pressed = found->second;
    // Erased before the handler is looked at or called, so the press is over even when the handler
    // is disabled or gone.
    presses_.erase(found);
    PointerHandler* handler = liveHandler(pressed.handler);
    const Canvas* canvas = pressed.canvas.get();
    if (!handler || !canvas) {
        return;
    }
    const auto hit = UiRaycaster::topmost(canvasesInDrawOrder(engine.scenes()), input.position, screenSize);
    // Handlers are compared, not graphics: pressing a button's background and letting go over its
    // label still counts as over, as long as both lead to the same handler.
    const bool over = hit && UiRaycaster::handlerFor(*hit->graphic) == pressed.handler.get();
    const PointerEvent event{input.pointer, input.position, canvas->rayThrough(input.position, screenSize),
                             over};
    engine.guarded(pressed.handler.get(), "pointerUp", [&] { handler->pointerUp(event); });
}

std::optional<std::string> UiModule::click(const SceneObject* object) {
    // Checked before anything else, because the later messages read the object's path.
    if (!object || !object->alive()) {
        return "there is no such object";
    }
    const std::string where = "\"" + object->path() + "\"";
    if (!object->activeInHierarchy()) {
        return where + " is not active";
    }
    Button* button = object->getComponent<Button>();
    if (!button) {
        return where + " has no Button";
    }
    if (!button->enabled()) {
        return "the Button on " + where + " is disabled";
    }
    if (!button->interactable()) {
        return "the Button on " + where + " is not interactable";
    }
    button->click();
    return std::nullopt;
}

} // namespace engine
