/*
 * Keeps the listener id that each button returned beside a Ref to that button, so removal takes
 * off just these handlers and skips buttons already gone.
 */
#include "internal/ButtonListeners.h"

#include "platform/ui/Button.h"

void ButtonListeners::add(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.get()) {
        added_.emplace_back(button, b->onClick.addListener(std::move(handler)));
    }
}

void ButtonListeners::removeAll() {
    for (auto& [button, id] : added_) {
        if (engine::Button* b = button.get()) {
            b->onClick.removeListener(id);
        }
    }
    added_.clear();
}
