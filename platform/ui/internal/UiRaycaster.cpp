/*
 * Walks canvases and their graphics backwards, from last drawn to first, to find what lies under a
 * screen point, then climbs the hierarchy from that graphic to a component that takes pointers.
 */
#include "internal/UiRaycaster.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/PointerHandler.h"

#include <ranges>

namespace engine {

std::optional<UiHit> UiRaycaster::topmost(const std::vector<Canvas*>& canvases, Vec2 screenPoint,
                                          Vec2 screenSize) {
    for (Canvas* canvas : canvases | std::views::reverse) {
        // Each canvas needs its own ray, which is returned with the hit so the caller can reuse
        // it.
        const Ray ray = canvas->rayThrough(screenPoint, screenSize);
        for (Graphic* graphic : canvas->graphics() | std::views::reverse) {
            if (!graphic->raycastTarget) {
                continue;
            }
            const RectTransform& rect = *graphic->rectTransform();
            const auto point = rect.localPointOf(ray);
            if (point && rect.rect().contains(*point)) {
                return UiHit{graphic, canvas, ray};
            }
        }
    }
    return std::nullopt;
}

Component* UiRaycaster::handlerFor(const Graphic& graphic) {
    for (const SceneObject* at = &graphic.object(); at; at = at->parent()) {
        for (const auto& component : at->components()) {
            if (dynamic_cast<PointerHandler*>(component.get()) && component->alive() &&
                component->isActiveAndEnabled()) {
                return component.get();
            }
        }
        const Canvas* canvas = at->getComponent<Canvas>();
        // Tested after the object's own components, so a handler on the root canvas itself is
        // still found, but none above it.
        if (canvas && canvas->isRoot()) {
            break;
        }
    }
    return nullptr;
}

} // namespace engine
